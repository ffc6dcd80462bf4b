#pragma once
// Every text a command puts into the text box goes through here, so a text the box cannot
// hold fails with ErrOutOfMemory before the box changes.
#include "core/text.h"
#include "platform/text_box.h"

namespace tavelnor {

void SetWholeText(TextBox& box, TextView text);
// In place of the selection, or at the caret when nothing is selected.
void ReplaceSelectedText(TextBox& box, TextView text);

}  // namespace tavelnor
