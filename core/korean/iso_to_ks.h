#pragma once
#include <functional>

#include "core/text/text.h"

namespace tavelnor {

// ISO-2022-KR to KS Code: strips the first designator, then decodes the SO/SI sections. The
// result is never longer than the text and is decoded in the text's own bytes.
Text ConvertIsoToKs(Text text);
// The same from bytes that are only read, into a new text that touches only the pages it fills.
Text ConvertIsoToKs(TextView text);

// The same decoding without making the result: the KS Code is given to `take` a block at a
// time, in order, until the text ends or `take` returns false. The first blocks are of a few
// kilobytes, the later ones of up to a megabyte.
void DecodeIsoToKs(TextView text, const std::function<bool(TextView block)>& take);

}  // namespace tavelnor
