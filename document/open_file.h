#pragma once
// Opening a file as the document, and inserting one at the cursor.
#include <string>

#include "document/editor_state.h"

namespace tavelnor {

// Open: after ConfirmSave, the file chosen in the open dialog becomes the document.
void OpenFile(Editor& editor);

// Insert at cursor: the file chosen in the open dialog replaces the selection; the document
// keeps its name.
void InsertFileAtCursor(Editor& editor);

// Loads the file at `path` through the conversion road: as the whole document, or in place of
// the selection when `insertAtCursor`. Sets CurrentFileName to `path` first; a file over
// 32000 bytes is refused and CurrentFileName gets back the name it had. Every failure is
// reported here; an unforeseen one ends the program through UnexpectedError. True when the
// text was placed in the text box.
bool LoadFile(Editor& editor, const std::string& path, bool insertAtCursor);

}  // namespace tavelnor
