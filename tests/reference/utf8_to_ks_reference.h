#pragma once
// UTF-8 to KS Code as the Hangul branch of the rule of Unicode text reads: decode the whole
// text, then each character on its own.
#include <cstddef>
#include <optional>

#include "core/text/text.h"

namespace tavelnor::reference {

struct KsFromUtf8 {
  Text ks;
  std::size_t unfitCharacters = 0;
};

// ASCII as itself, a character KS X 1001 holds as its code, any other as "?" counted; none when
// the text is not strictly valid UTF-8.
std::optional<KsFromUtf8> ConvertUtf8ToKs(TextView utf8);

// Whether the decoded text holds a Hangul syllable or jamo; false when it is not valid UTF-8.
bool Utf8HoldsHangul(TextView utf8);

}  // namespace tavelnor::reference
