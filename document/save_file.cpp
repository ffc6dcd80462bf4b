/*
 * Writes the text box's contents to a file the user picks or to the current one. Both ways go
 * through one writing helper that turns a SaveFailed into a notice and a plain false, and the
 * document's state changes only after it returns true. Other exceptions pass to the caller.
 */
#include "document/save_file.h"

#include "core/error_kinds.h"
#include "core/messages.h"
#include "document/caption.h"
#include "document/document_file_dialog.h"
#include "document/document_state.h"
#include "document/notice.h"

namespace tavelnor {
namespace {

// Writes the whole text to `path`. True when it was written; a failure is reported and leaves
// any previous file as it was.
bool WriteDocument(Editor& editor, const std::string& path) {
  try {
    editor.platform.files.ReplaceFile(path, editor.platform.textBox.GetText());
    return true;
  } catch (const SaveFailed& failure) {
    std::string message(messages::SaveFailedBegin);
    message.append(path).append(messages::SaveFailedEnd).append(CrLf).append(CrLf);
    message.append(failure.what());
    ShowNotice(editor, message, MessageIcon::Exclamation, messages::ErrorTitle);
    return false;
  }
}

}  // namespace

SaveAnswer SaveDocumentAs(Editor& editor) {
  std::string path;
  try {
    path = editor.platform.dialogs.ShowFileDialog(DocumentFileDialog(FileDialogKind::Save));
  } catch (const TavelnorError& error) {
    // The dialog signals a cancel as an error with its own number; only that one becomes an
    // ordinary answer.
    if (error.number() != ErrDialogCancelled) throw;
    return SaveAnswer::Cancel;
  }
  if (!WriteDocument(editor, path)) return SaveAnswer::Cancel;
  // The name changes only now, so after a failed write a later Save still goes to the old file.
  editor.state.CurrentFileName = path;
  editor.state.DocumentModified = false;
  ShowNamedCaption(editor, path);
  return SaveAnswer::Proceed;
}

void SaveFile(Editor& editor) {
  if (editor.state.CurrentFileName.empty()) {
    SaveFileAs(editor);
    return;
  }
  // After a failed write the flag is left alone, so the text still counts as changed.
  if (WriteDocument(editor, editor.state.CurrentFileName)) editor.state.DocumentModified = false;
}

void SaveFileAs(Editor& editor) { SaveDocumentAs(editor); }

}  // namespace tavelnor
