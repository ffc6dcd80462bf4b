#pragma once
#include <string_view>

#include "core/text.h"

namespace tavelnor {

inline constexpr std::string_view KindKs = "KS";  // the text holds KS Code bytes
inline constexpr std::string_view KindKw = "KW";  // the text holds Shift-KS characters
inline constexpr std::string_view KindNone = "";

// "KS" as soon as a character of the character view has the code 0xA1-0xFE; else "KW" when
// the text holds a double-byte character; else the empty string. Never fails.
std::string_view DetectKoreanCode(TextView text);

}  // namespace tavelnor
