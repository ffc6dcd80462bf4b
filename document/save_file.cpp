#include "document/save_file.h"

#include "core/error_kinds.h"
#include "core/messages.h"
#include "document/caption.h"
#include "document/document_file_dialog.h"
#include "document/document_state.h"
#include "document/notice.h"
#include "document/readable_document.h"

namespace tavelnor {
namespace {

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
// and leaves any previous file as it was.
bool WriteDocument(Editor& editor, const std::string& path, FileForm form) {
  try {
    const Text content = FileContent(editor, form);
    editor.platform.files.ReplaceFile(path, content);
    ReportReplacedUnits(editor, content, form);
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
