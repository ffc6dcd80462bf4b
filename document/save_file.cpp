#include "document/save_file.h"

#include "core/messages/error_kinds.h"
#include "core/messages/messages.h"
#include "document/caption.h"
#include "document/document_file_dialog.h"
#include "document/document_state.h"
#include "document/notice.h"
#include "document/readable_document.h"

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

constexpr std::string_view Utf8ReplacementCharacter = "\xEF\xBF\xBD";

// What a file of that form holds: the text box's bytes, or the text they read as in UTF-8.
Text FileContent(const Editor& editor, FileForm form) {
  const Text bytes = editor.platform.textBox.GetText();
  if (form == FileForm::DocumentCode) return bytes;
  return ReadableText(bytes, WholeDocumentReading(editor));
}

// Units with no Unicode mapping became U+FFFD in a UTF-8 file, which the document holds
// nowhere else.
void ReportReplacedUnits(Editor& editor, TextView content, FileForm form) {
  if (form != FileForm::Utf8) return;
  std::size_t replaced = 0;
  for (std::size_t found = content.find(Utf8ReplacementCharacter); found != TextView::npos;
       found = content.find(Utf8ReplacementCharacter, found + Utf8ReplacementCharacter.size())) {
    ++replaced;
  }
  if (replaced == 0) return;
  std::string message(messages::Utf8ReplacedBegin);
  message.append(std::to_string(replaced)).append(messages::Utf8ReplacedEnd);
  ShowNotice(editor, message, MessageIcon::Exclamation);
}

// Writes the whole text to `path` in `form`. True when it was written; a failure is reported
// and leaves any previous file as it was, or says where the whole text is when the file was
// damaged.
bool WriteDocument(Editor& editor, const std::string& path, FileForm form) {
  if (!MayWriteOver(editor, path)) return false;
  try {
    const Text content = FileContent(editor, form);
    editor.platform.files.ReplaceFile(path, content);
    editor.state.CurrentFileOnDisk = editor.platform.files.Identify(path);
    editor.platform.recovery.Remove();
    ReportReplacedUnits(editor, content, form);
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
  FileDialogAnswer chosen;
  try {
    chosen = editor.platform.dialogs.ShowFileDialog(SaveFileDialog(editor.state));
  } catch (const TavelnorError& error) {
    if (error.number() != ErrDialogCancelled) throw;
    return SaveAnswer::Cancel;
  }
  const std::string& path = chosen.path;
  const FileForm form = FormOfSaveFileType(chosen.filterIndex);
  if (!WriteDocument(editor, path, form)) return SaveAnswer::Cancel;
  editor.state.CurrentFileName = path;
  editor.state.CurrentFileForm = form;
  editor.state.DocumentModified = false;
  ShowNamedCaption(editor, path);
  return SaveAnswer::Proceed;
}

void SaveFile(Editor& editor) {
  if (editor.state.CurrentFileName.empty()) {
    SaveFileAs(editor);
    return;
  }
  if (WriteDocument(editor, editor.state.CurrentFileName, editor.state.CurrentFileForm)) {
    editor.state.DocumentModified = false;
  }
}

void SaveFileAs(Editor& editor) { SaveDocumentAs(editor); }

}  // namespace tavelnor
