/*
 * Runs one table of texts through the Japanese detector, building the Korean ones from KS Code so
 * that both languages reach it as Shift-style byte pairs.
 */
#include "core/korean/japanese_text.h"

#include <gtest/gtest.h>

#include "core/korean/ks_to_shift_ks.h"

namespace tavelnor {
namespace {

// お世話になっております。 in Shift-JIS: ten kana among twelve pairs.
const Text JapaneseLine =
    "\x82\xA8\x90\xA2\x98\x62\x82\xC9\x82\xC8\x82\xC1\x82\xC4\x82\xA8\x82\xE8\x82\xDC\x82\xB7"
    "\x81\x42";
// アイウエオカキク in Shift-JIS katakana.
const Text Katakana = "\x83\x41\x83\x43\x83\x45\x83\x47\x83\x49\x83\x4A\x83\x4C\x83\x4E";

TEST(IsPlainlyShiftJisJapanese, TellsJapaneseFromKoreanShiftKs) {
  // Five syllables, so ten bytes; B0 A1, for one, becomes 88 9F.
  const Text hangul = ConvertKsToShiftKs("\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6");
  // ㅋ, ㅎ and ㅠ: Hangul jamo share the pairs of hiragana in Shift-KS.
  const Text laughter = ConvertKsToShiftKs(
      "\xA4\xBB\xA4\xBB\xA4\xBB\xA4\xBB\xA4\xBB\xA4\xBB\xA4\xBB\xA4\xBB\xA4\xBE\xA4\xD0");
  // The mixed cases differ in proportion: the same twelve Japanese pairs count as Japanese beside
  // fifteen Korean ones, but not beside twenty-five.
  const struct {
    const char* name;
    Text text;
    bool japanese;
  } cases[] = {
      {"a Japanese line", JapaneseLine, true},
      {"katakana", Katakana, true},
      {"Japanese in a Korean mail", hangul + hangul + JapaneseLine + "\r\n" + hangul, true},
      {"a few Japanese words among much Korean",
       hangul + hangul + hangul + hangul + hangul + JapaneseLine, false},
      {"Korean", hangul + "\r\n" + hangul, false},
      {"Korean laughter in jamo", laughter + hangul, false},
      {"too few kana", "\x82\xA8\x82\xC9\x82\xC8\x82\xC1", false},
      {"ASCII", "Hello", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    // EXPECT_EQ lets the loop go on after a mismatch, so the trace tells which case failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsPlainlyShiftJisJapanese(c.text), c.japanese);
  }
}

}  // namespace
}  // namespace tavelnor
