#pragma once
#include "core/text.h"

namespace tavelnor {

// False for a text with a double-byte character, or with an "=" that has two characters
// after it which are neither two upper-case hexadecimal digits nor CR LF.
bool IsQuotedPrintable(TextView text);

// Decodes =XX and removes soft line breaks (= CR LF). Never fails.
Text DecodeQuotedPrintable(TextView text);

}  // namespace tavelnor
