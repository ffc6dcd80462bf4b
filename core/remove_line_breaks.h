#pragma once
#include "core/text.h"

namespace tavelnor {

// Removes every CR LF pair, also the pairs that a removal forms. Linear time; never fails.
// Works in the text's own bytes.
Text RemoveLineBreaks(Text text);

}  // namespace tavelnor
