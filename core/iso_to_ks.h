#pragma once
#include "core/text.h"

namespace tavelnor {

// ISO-2022-KR to KS Code: strips the first designator, then decodes the SO/SI sections. The
// result is never longer than the text and is decoded in the text's own bytes.
Text ConvertIsoToKs(Text text);

}  // namespace tavelnor
