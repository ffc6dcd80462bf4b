#pragma once
#include "platform/dialogs.h"

namespace tavelnor {

// The settings of the open and the save dialog of document files: the same three filter
// entries; Open accepts only existing files, Save asks before replacing one.
FileDialogRequest DocumentFileDialog(FileDialogKind kind);

}  // namespace tavelnor
