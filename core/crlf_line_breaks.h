#pragma once
#include "core/text.h"

namespace tavelnor {

// The text with a CR before every LF that has none: the road's line break, where programs here
// end lines with LF alone.
Text WithCrLfLineBreaks(Text text);

}  // namespace tavelnor
