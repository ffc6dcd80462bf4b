#pragma once
// The special conversions: each pastes the clipboard text after undoing what one mail path did
// to it.
#include "document/editor_state.h"

namespace tavelnor {

void mnuQP_Click(Editor& editor);
void mnu7bit_Click(Editor& editor);
void mnuEudora_Click(Editor& editor);
void mnuNIFTY_Click(Editor& editor);
void mnuShiftJIS_Click(Editor& editor);

}  // namespace tavelnor
