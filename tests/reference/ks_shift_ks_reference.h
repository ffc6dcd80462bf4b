#pragma once
// KS Code <-> Shift-KS as the pair arithmetic reads, one byte or pair at a time. Like the
// converters, each raises ErrInvalidArgument where the arithmetic gives no character.
#include "core/text/text.h"

namespace tavelnor::reference {

Text ConvertKsToShiftKs(TextView ks);

// A lead byte left at the end of the text is dropped.
Text ConvertShiftKsToKs(TextView shiftKs);

}  // namespace tavelnor::reference
