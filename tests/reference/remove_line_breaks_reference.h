#pragma once
// Line break removal as its rule reads: one CR LF pair at a time, each search starting again
// from the beginning of the text. Quadratic: for short texts only.
#include "core/text/text.h"

namespace tavelnor::reference {

Text RemoveLineBreaks(TextView text);

}  // namespace tavelnor::reference
