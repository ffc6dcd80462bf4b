#pragma once
#include <string_view>

#include "core/text/text.h"

namespace tavelnor {

inline constexpr std::string_view QuotePrefix = "> ";

// The text with QuotePrefix before its first byte and after every CR LF, also after a CR LF at
// the very end. A lone CR or LF is no line break here.
Text QuoteEveryLine(TextView text);

}  // namespace tavelnor
