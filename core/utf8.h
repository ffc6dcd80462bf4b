#pragma once
#include "core/text.h"

namespace tavelnor {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Appends `character` (a Unicode scalar value) to `out` in UTF-8.
void AppendUtf8(Text& out, char32_t character);

}  // namespace tavelnor
