#pragma once
#include "document/editor_state.h"

namespace tavelnor {

// Code Change: converts the whole document from CurrentCode into the code of item `index`
// (0 Shift-KS, 1 KS Code, 2 iso-2022-kr), moves the check mark and switches to that code's font.
void mnuCodeChange_Click(Editor& editor, int index);

}  // namespace tavelnor
