#pragma once
// The settings of the open and the save dialog of document files.
#include "document/editor_state.h"
#include "platform/dialogs.h"

namespace tavelnor {

// The open dialog: the three filter entries, existing files only.
FileDialogRequest OpenFileDialog();

// The save dialog: the three entries once written in the document's code and once in UTF-8,
// the first of the document's form chosen; it asks before replacing a file.
FileDialogRequest SaveFileDialog(const SharedState& state);

// The form a file type of the save dialog writes.
FileForm FormOfSaveFileType(int filterIndex);

}  // namespace tavelnor
