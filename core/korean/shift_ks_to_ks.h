#pragma once
#include "core/text/text.h"

namespace tavelnor {

// Shift-KS to KS Code: every byte of 0x80 or more starts a pair; a lone lead at the end is
// dropped. A pair whose KS bytes would pass 255 fails with ErrInvalidArgument. Converts in the
// text's own bytes.
Text ConvertShiftKsToKs(Text text);

// The same KS Code given to `write` in consecutive pieces of about a megabyte, each ending on
// a character boundary, so that the text is only read. At a pair beyond KS it fails as above,
// and no piece is given after it; the pieces before it may have been given.
void ConvertShiftKsToKs(TextView text, const TextSink& write);

// Fails where ConvertShiftKsToKs would, with the same error, without converting.
void CheckShiftKsToKs(TextView text);

}  // namespace tavelnor
