#pragma once
#include "core/text.h"

namespace tavelnor {

// KS Code to Shift-KS, byte by byte, in the text's own bytes. A malformed pair that builds an
// invalid double-byte code fails with ErrInvalidArgument and leaves no partial result.
Text ConvertKsToShiftKs(Text text);

}  // namespace tavelnor
