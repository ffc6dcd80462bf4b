#pragma once
// The Hangul fonts: settling the three font names against the installed fonts at start, and
// the command that chooses the font of each kind.
#include "document/editor_state.h"

namespace tavelnor {

// Keeps each of FontNames that is installed and, for the Shift-KS and KS kinds, on its kind's
// list; replaces every other by the first installed font of its kind, or by the empty text.
void CheckHangulFonts(Editor& editor);

// Chooses the font of `code` in the font dialog; the font of ISO-2022-KR is the font for any
// other text.
void SelectFont(Editor& editor, DocumentCode code);

}  // namespace tavelnor
