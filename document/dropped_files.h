#pragma once
// Files dropped on the main window: one file opens as a new document, after the confirm-save
// question.
#include <string>
#include <vector>

#include "document/editor_state.h"

namespace tavelnor {

// `paths` are the dropped files' full paths, in the order the platform reports them.
void FilesDropped(Editor& editor, const std::vector<std::string>& paths);

}  // namespace tavelnor
