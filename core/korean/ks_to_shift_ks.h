#pragma once
#include "core/text/text.h"

namespace tavelnor {

// KS Code to Shift-KS, byte by byte, in the text's own bytes. A malformed pair that builds an
// invalid double-byte code fails with ErrInvalidArgument and leaves no partial result.
Text ConvertKsToShiftKs(Text text);

// The same Shift-KS given to `write` in consecutive pieces of about a megabyte, each ending on
// a character boundary, so that the text is only read. At a malformed pair it fails as above,
// and no piece is given after it; the pieces before it may have been given.
void ConvertKsToShiftKs(TextView text, const TextSink& write);

// Fails where ConvertKsToShiftKs would, with the same error, without converting.
void CheckKsToShiftKs(TextView text);

}  // namespace tavelnor
