#pragma once
#include "core/text.h"

namespace tavelnor {

// Shift-KS to KS Code: every byte of 0x80 or more starts a pair; a lone lead at the end is
// dropped. A pair whose KS bytes would pass 255 fails with ErrInvalidArgument. Converts in the
// text's own bytes.
Text ConvertShiftKsToKs(Text text);

}  // namespace tavelnor
