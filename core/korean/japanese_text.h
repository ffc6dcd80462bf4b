#pragma once
// Japanese Shift-JIS text that detection takes for Shift-KS (both use the same double-byte
// layout) is told apart by its kana, which Korean text in Shift-KS holds little of: the same
// pairs are Hangul jamo and Greek letters there, and the few jamo a Korean text uses alone
// (laughter, tears) repeat one or two letters.
#include "core/text/text.h"

namespace tavelnor {

// Whether the text is plainly Japanese: at least MinimumKana kana pairs (hiragana 0x829F-0x82F1,
// katakana 0x8340-0x8396), of at least MinimumDistinctKana different ones, making up at least a
// third of its double-byte characters.
bool IsPlainlyShiftJisJapanese(TextView text);

inline constexpr int MinimumKana = 8;
inline constexpr int MinimumDistinctKana = 6;

}  // namespace tavelnor
