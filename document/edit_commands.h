#pragma once
// The edit commands on the selection, and Insert Quote Marks on the whole document.
#include "document/editor_state.h"

namespace tavelnor {

// Cut and Copy put the selected bytes on the clipboard as the document holds them.
void Cut(Editor& editor);
void Copy(Editor& editor);
// What the text box's Delete key does: the selection, or the character after the caret.
void Delete(Editor& editor);
void SelectAll(Editor& editor);
// Takes back the last edit of the text box. A Code Change starts a new undo history, so no
// undo brings back text of another code than the document's.
void Undo(Editor& editor);
// Puts "> " in front of every line of the whole document.
void InsertQuoteMarks(Editor& editor);

}  // namespace tavelnor
