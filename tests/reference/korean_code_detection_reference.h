#pragma once
// Korean code detection as its rule reads: step through the character view and test each
// character's code.
#include <string_view>

#include "core/text.h"

namespace tavelnor::reference {

// KindKs at the first character with a code 0xA1-0xFE, else KindKw when a double-byte
// character was met, else KindNone.
std::string_view DetectKoreanCode(TextView text);

}  // namespace tavelnor::reference
