#pragma once
// The line ends a document keeps: CR LF, as the editor has always written, or LF alone, as
// files from programs here end their lines.
#include "core/text/text.h"

namespace tavelnor {

// True when the text has line ends and every one is a lone LF (a CR alone ends no line).
bool HasOnlyLfLineEnds(TextView text);

// The text with every CR LF made a lone LF.
Text WithLfLineEnds(Text text);

}  // namespace tavelnor
