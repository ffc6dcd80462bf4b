/*
 * Guards unsaved text and resets the document to an empty one. ConfirmSave turns the user's
 * answer, and the outcome of any save, into Proceed or Cancel; a caller must stop on Cancel.
 * BecomeEmptyUntitled discards the text without asking, so NewDocument calls it only after
 * ConfirmSave lets it go on.
 */
#include "document/document_state.h"

#include "core/messages/messages.h"
#include "document/caption.h"
#include "document/save_file.h"

namespace tavelnor {
namespace {

// The question to ask, or the empty text when the document holds nothing that could be lost.
std::string ConfirmSaveQuestion(Editor& editor) {
  const SharedState& state = editor.state;
  if (!state.CurrentFileName.empty()) {
    return state.DocumentModified ? state.CurrentFileName + std::string(messages::ModifiedAskSave)
                                  : std::string();
  }
  // An untitled document is worth asking about whenever it holds text, changed or not.
  return editor.platform.textBox.LengthInUnits() == 0
             ? std::string()
             : std::string(messages::UntitledModifiedAskSave);
}

}  // namespace

// Yes hands the decision to SaveDocumentAs, so a cancelled save dialog or a failed write also
// comes back as Cancel and the text stays in the box.
SaveAnswer ConfirmSave(Editor& editor) {
  std::string question = ConfirmSaveQuestion(editor);
  if (question.empty()) return SaveAnswer::Proceed;
  const MessageAnswer answer = editor.platform.messageBox.Show(
      MessageRequest{.text = std::move(question),
                     .icon = MessageIcon::Exclamation,
                     .buttons = MessageButtons::YesNoCancel,
                     .defaultButton = MessageAnswer::Yes,
                     .title = std::string(messages::AppTitle)});
  switch (answer) {
    case MessageAnswer::Yes: return SaveDocumentAs(editor);
    case MessageAnswer::Cancel: return SaveAnswer::Cancel;
    case MessageAnswer::No:
    case MessageAnswer::Ok: return SaveAnswer::Proceed;
  }
  return SaveAnswer::Proceed;
}

void BecomeEmptyUntitled(Editor& editor) {
  editor.state.CurrentFileName.clear();
  editor.state.CurrentFileOnDisk.reset();
  editor.platform.recovery.Remove();
  // Without this, an untitled document begun after a UTF-8 one would still have a UTF-8 type
  // chosen in its save dialog.
  editor.state.CurrentFileForm = FileForm::DocumentCode;
  ShowUntitledCaption(editor);
  editor.platform.textBox.SetText("");
  editor.state.DocumentModified = false;
}

void NewDocument(Editor& editor) {
  if (ConfirmSave(editor) == SaveAnswer::Cancel) return;
  BecomeEmptyUntitled(editor);
}

}  // namespace tavelnor
