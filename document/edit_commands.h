#pragma once
// The edit commands on the selection, and Insert Quote Marks on the whole document.
#include "document/editor_state.h"

namespace tavelnor {

// Cut and Copy put the selected bytes on the clipboard as the document holds them.
void mnuCut_Click(Editor& editor);
void mnuCopy_Click(Editor& editor);
// What the text box's Delete key does: the selection, or the character after the caret.
void mnuDelete_Click(Editor& editor);
void mnuAllSelect_Click(Editor& editor);
// Puts "> " in front of every line of the whole document.
void mnuInyoufu_Click(Editor& editor);

}  // namespace tavelnor
