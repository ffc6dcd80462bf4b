/*
 * Fills the request from the dialog's kind alone, which turns on at most one of the two file
 * checks; the other settings are shared.
 */
#include "document/document_file_dialog.h"

#include <string>

#include "core/messages.h"

namespace tavelnor {

FileDialogRequest DocumentFileDialog(FileDialogKind kind) {
  return FileDialogRequest{.kind = kind,
                           .filter = std::string(messages::DocumentFileFilter),
                           .fileMustExist = kind == FileDialogKind::Open,
                           .overwritePrompt = kind == FileDialogKind::Save,
                           .hideReadOnly = true};
}

}  // namespace tavelnor
