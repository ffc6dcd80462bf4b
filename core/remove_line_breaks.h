#pragma once
#include "core/text.h"

namespace tavelnor {

// Removes every CR LF pair, also the pairs that a removal forms, into a new text. Linear time;
// never fails.
Text RemoveLineBreaks(TextView text);

// The same in the text's own bytes.
Text RemoveLineBreaks(Text&& text);

}  // namespace tavelnor
