#include "document/save_file.h"

#include "core/error_kinds.h"
#include "core/messages.h"
#include "document/caption.h"
#include "document/document_file_dialog.h"
#include "document/document_state.h"
#include "document/notice.h"

namespace tavelnor {
namespace {

// True unless `path` is the document's own file and no longer names the file opened or last
// saved there, and the user, asked, keeps it.
bool MayWriteOver(Editor& editor, const std::string& path) {
  const SharedState& state = editor.state;
  if (!state.CurrentFileOnDisk || path != state.CurrentFileName) return true;
  if (editor.platform.files.Identify(path) == state.CurrentFileOnDisk) return true;
  std::string question(messages::FileChangedOnDiskBegin);
  question.append(path).append(messages::FileChangedOnDiskEnd);
  return editor.platform.messageBox.Show(
             MessageRequest{.text = std::move(question),
                            .icon = MessageIcon::Exclamation,
                            .buttons = MessageButtons::YesNo,
                            .defaultButton = MessageAnswer::No,
                            .title = std::string(messages::AppTitle)}) == MessageAnswer::Yes;
}

// Writes the whole text to `path`. True when it was written; a failure is reported and leaves
// any previous file as it was, or says where the whole text is when the file was damaged.
bool WriteDocument(Editor& editor, const std::string& path) {
  if (!MayWriteOver(editor, path)) return false;
  try {
    editor.platform.files.ReplaceFile(path, editor.platform.textBox.GetText());
    editor.state.CurrentFileOnDisk = editor.platform.files.Identify(path);
    editor.platform.recovery.Remove();
    return true;
  } catch (const SaveFailed& failure) {
    std::string message(messages::SaveFailedBegin);
    message.append(path).append(messages::SaveFailedEnd).append(CrLf).append(CrLf);
    message.append(failure.what());
    if (!failure.WholeTextKeptAt().empty()) {
      message.append(CrLf).append(CrLf).append(messages::SaveDamagedBegin).append(path);
      message.append(messages::SaveDamagedMiddle).append(failure.WholeTextKeptAt());
      message.append(messages::SaveDamagedEnd);
    }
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
    if (error.number() != ErrDialogCancelled) throw;
    return SaveAnswer::Cancel;
  }
  if (!WriteDocument(editor, path)) return SaveAnswer::Cancel;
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
  if (WriteDocument(editor, editor.state.CurrentFileName)) editor.state.DocumentModified = false;
}

void SaveFileAs(Editor& editor) { SaveDocumentAs(editor); }

}  // namespace tavelnor
