#include "document/open_file.h"

#include <algorithm>
#include <exception>

#include "core/messages/error_kinds.h"
#include "core/messages/messages.h"
#include "document/caption.h"
#include "document/document_file_dialog.h"
#include "document/document_state.h"
#include "document/incoming_text.h"
#include "document/notice.h"
#include "document/unexpected_error.h"

namespace tavelnor {
namespace {

constexpr char EndOfFileMark = 0x1A;

// A run of end-of-file marks at the very end is no part of the text; a file made only of them
// is an empty text.
void RemoveEndOfFileMarks(Text& content) {
  const std::size_t kept = content.find_last_not_of(EndOfFileMark);
  content.resize(kept == Text::npos ? 0 : kept + 1);
}

void ShowLoadError(Editor& editor, std::string_view message) {
  ShowNotice(editor, message, MessageIcon::Exclamation, messages::ErrorTitle);
}

void ReportLoadFailure(Editor& editor, bool insertAtCursor, int errorNumber) {
  switch (errorNumber) {
    case ErrInvalidArgument:
      ShowLoadError(editor, messages::FileHoldsJapanese);
      // A whole-document load that failed on its text leaves an empty untitled document.
      if (!insertAtCursor) BecomeEmptyUntitled(editor);
      return;
    case ErrOutOfMemory:
    case ErrOutOfStringSpace:
      ShowLoadError(editor, messages::TextTooLong);
      if (!insertAtCursor) BecomeEmptyUntitled(editor);
      return;
    case ErrFileNotFound:
      ShowLoadError(editor, messages::DocumentFileMissing);
      editor.state.CurrentFileName.clear();
      return;
    default:
      UnexpectedError(editor, messages::PlaceFileOpen, errorNumber);
  }
}

// Open and Insert at cursor: the same dialog and load, apart from the question and the name.
void OpenThroughDialog(Editor& editor, bool insertAtCursor) {
  try {
    if (!insertAtCursor && ConfirmSave(editor) == SaveAnswer::Cancel) return;
    const std::string oldName = editor.state.CurrentFileName;
    const std::string path =
        editor.platform.dialogs.ShowFileDialog(OpenFileDialog()).path;
    const bool placed = LoadFile(editor, path, insertAtCursor);
    if (insertAtCursor) {
      // The loader leaves the inserted file's name, or none, behind; the document keeps its own.
      editor.state.CurrentFileName = oldName;
      // A refused or failed insert leaves the caption as it was.
      if (placed) ShowNamedCaption(editor, oldName);
    }
  } catch (const std::exception&) {
    const int errorNumber = CurrentErrorNumber();
    if (errorNumber == ErrDialogCancelled) return;
    UnexpectedError(editor, messages::PlaceMenuFileOpen, errorNumber);
  }
}

}  // namespace

bool LoadFile(Editor& editor, const std::string& path, bool insertAtCursor) {
  const std::string previousName = editor.state.CurrentFileName;
  editor.state.CurrentFileName = path;
  // Taken before the read: a change made while it reads shows at the next save.
  const std::optional<FileIdentity> opened = editor.platform.files.Identify(path);
  if (!insertAtCursor) editor.state.CurrentFileOnDisk.reset();
  try {
    const std::uint64_t size = editor.platform.files.FileSize(path);
    if (size > IncomingTextLimit) {
      // Keeping the refused name would let a later Save write over the refused file.
      editor.state.CurrentFileName = previousName;
      ShowNotice(editor, messages::FileTooLarge, MessageIcon::Exclamation);
      return false;
    }
    Text content = editor.platform.files.ReadFile(path);
    // The size measured above is what is loaded, even if the file has grown since.
    content.resize(std::min<std::uint64_t>(content.size(), size));
    RemoveEndOfFileMarks(content);
    const FileForm form = ConvertIncomingText(editor, std::move(content), insertAtCursor);
    // A UTF-8 file is saved as UTF-8 again; an inserted file leaves the document's form alone.
    if (!insertAtCursor) editor.state.CurrentFileForm = form;
    ShowNamedCaption(editor, editor.state.CurrentFileName);
    editor.state.DocumentModified = insertAtCursor;
    if (!insertAtCursor) {
      editor.state.CurrentFileOnDisk = opened;
      editor.platform.recovery.Remove();  // the text it copied was given up for this one
    }
    return true;
  } catch (const std::exception&) {
    ReportLoadFailure(editor, insertAtCursor, CurrentErrorNumber());
    return false;
  }
}

void OpenFile(Editor& editor) { OpenThroughDialog(editor, false); }

void InsertFileAtCursor(Editor& editor) { OpenThroughDialog(editor, true); }

}  // namespace tavelnor
