#pragma once
// The special conversions: each pastes the clipboard text after undoing what one mail path did
// to it.
#include "document/editor_state.h"

namespace tavelnor {

void PasteQuotedPrintable(Editor& editor);
void PasteSevenBit(Editor& editor);
void PasteEudora(Editor& editor);
void PasteNifty(Editor& editor);
void PasteShiftJis(Editor& editor);

}  // namespace tavelnor
