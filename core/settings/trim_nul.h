#pragma once
// Texts that the system library hands back in a fixed buffer end at their first NUL byte and
// may carry padding blanks; TrimNul turns such a buffer into the text it holds.
#include "core/text/text.h"

namespace tavelnor {

// The part of `buffer` before its first NUL byte, with the blanks (spaces) at its end removed.
Text TrimNul(TextView buffer);

}  // namespace tavelnor
