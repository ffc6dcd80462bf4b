#pragma once
#include "document/editor_state.h"

namespace tavelnor {

// Paste: the clipboard text through the conversion road into the selection. Every failure is
// reported here; nothing propagates.
void Paste(Editor& editor);

// The same with the text last selected with the mouse (the middle button's paste).
void PasteMouseSelection(Editor& editor);

}  // namespace tavelnor
