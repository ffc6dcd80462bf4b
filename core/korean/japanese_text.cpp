/*
 * Counts the kana among a text's double-byte characters in one walk, marks each different kana in
 * a bit set, and judges the totals only after the walk ends.
 */
#include "core/korean/japanese_text.h"

#include <bitset>

namespace tavelnor {
namespace {

constexpr unsigned FirstHiragana = 0x829F;
constexpr unsigned LastHiragana = 0x82F1;
constexpr unsigned FirstKatakana = 0x8340;
constexpr unsigned LastKatakana = 0x8396;

// The place of a kana pair among all kana, or -1 for any other character.
int KanaIndex(unsigned code) {
  if (code >= FirstHiragana && code <= LastHiragana) return static_cast<int>(code - FirstHiragana);
  if (code >= FirstKatakana && code <= LastKatakana) {
    // Katakana take the places after the 83 hiragana: 0x8340 gives 83 and 0x8396 gives 169, the
    // last bit of the set.
    return static_cast<int>(LastHiragana - FirstHiragana + 1 + code - FirstKatakana);
  }
  return -1;
}

constexpr std::size_t KanaCount =
    (LastHiragana - FirstHiragana + 1) + (LastKatakana - FirstKatakana + 1);

}  // namespace

bool IsPlainlyShiftJisJapanese(TextView text) {
  int doubleByte = 0;
  int kana = 0;
  std::bitset<KanaCount> seen;
  ForEachCharacter(text, [&](std::size_t index, std::size_t width) {
    if (width != 2) return;
    ++doubleByte;
    const int place = KanaIndex(CharacterCodeAt(text, index));
    if (place < 0) return;
    ++kana;
    seen.set(static_cast<std::size_t>(place));
  });
  // Multiplying avoids a rounded quotient: 8 kana are enough among 24 double-byte characters but
  // not among 25.
  return kana >= MinimumKana && static_cast<int>(seen.count()) >= MinimumDistinctKana &&
         kana * 3 >= doubleByte;
}

}  // namespace tavelnor
