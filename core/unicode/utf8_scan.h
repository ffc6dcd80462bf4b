#pragma once
#include <optional>

#include "core/text/text.h"

namespace tavelnor {

// What one pass over a text tells of it as UTF-8.
struct Utf8Scan {
  bool valid = false;                    // strictly valid UTF-8
  bool holdsThreeByteCharacter = false;  // valid and holding a character of U+0800 or above
};

// The same pass thirty-two bytes at a time, each byte checked against the one to three before
// it by table lookups rather than character by character, so that Korean text costs no more
// than ASCII; none where the processor lacks AVX2 (or TAVELNOR_VECTORS names "sse2").
std::optional<Utf8Scan> ScanUtf8WithVectors(TextView text);

}  // namespace tavelnor
