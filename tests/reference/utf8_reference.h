#pragma once
// Reading UTF-8 as its rule reads, one character at a time from its lead byte, and the rule by
// which a text is taken as UTF-8.
#include <optional>
#include <string>

#include "core/text/text.h"

namespace tavelnor::reference {

// The characters of `text` when every one is in its shortest form, none a surrogate and none
// past U+10FFFF; none otherwise.
std::optional<std::u32string> DecodeUtf8(TextView text);

// The characters after a byte order mark, when the text is such UTF-8 and starts with the mark
// or holds a character of U+0800 or above; none otherwise.
std::optional<std::u32string> RecogniseUtf8Text(TextView text);

}  // namespace tavelnor::reference
