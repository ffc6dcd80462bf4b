#pragma once
// The Hangul fonts: settling the three font names against the installed fonts at start, and
// the command that chooses the font of each kind.
#include "document/editor_state.h"

namespace tavelnor {

// Keeps each of FontNames that is installed and, for the Shift-KS and KS kinds, on its kind's
// list; replaces every other by the first installed font of its kind, or by the empty text.
void CheckHangulFonts(Editor& editor);

// Index: 0 the Shift-KS font, 1 the KS font, 2 the font for other text.
void mnuFontSelect_Click(Editor& editor, int index);

}  // namespace tavelnor
