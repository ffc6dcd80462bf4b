#pragma once
#include <optional>

#include "core/text.h"

namespace tavelnor {

// Decodes =XX and removes soft line breaks (= CR LF). Nothing when the text is not
// Quoted-Printable: when it holds a double-byte character, or an "=" that has two characters
// after it which are neither two upper-case hexadecimal digits nor CR LF. The text is checked
// and decoded in one pass, into a new text that is never longer.
std::optional<Text> DecodeQuotedPrintable(TextView text);

// The same in the text's own bytes.
std::optional<Text> DecodeQuotedPrintable(Text&& text);

}  // namespace tavelnor
