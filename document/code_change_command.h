#pragma once
#include "document/editor_state.h"

namespace tavelnor {

// Code Change: converts the whole document from CurrentCode into `code`, moves the check mark
// and switches to that code's font.
void ChangeCode(Editor& editor, DocumentCode code);

}  // namespace tavelnor
