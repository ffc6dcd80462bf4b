/*
 * Compares converted bytes and question-mark counts with expected values for UTF-32 input. One
 * table exercises the choice of a single code for a whole text; a separate test adds the line-end
 * handling that text from the clipboard receives.
 */
#include "core/unicode/unicode_text.h"

#include <gtest/gtest.h>

namespace tavelnor {
namespace {

struct UnicodeCase {
  const char* name;
  std::u32string text;
  Text bytes;
  std::size_t unfit;
};

TEST(UnicodeText, ChoosesOneCodeForTheWholeText) {
  // The code is chosen for the text as a whole: é beside 亜 and U+0100, which Latin-1 cannot hold,
  // becomes "?", as it does beside 가. U+FF70 and U+FF61 are the single CP932 bytes B0 and A1.
  const UnicodeCase cases[] = {
      {"HangulAsKsCode", U"가A한", "\xB0\xA1" "A" "\xC7\xD1", 0},
      // CP932 bytes in KS text would read as KS pairs: half-width katakana B1 would join the
      // next byte.
      {"HangulTextTurnsWhatKsLacksIntoQuestionMarks", U"가ｱ한", "\xB0\xA1?\xC7\xD1", 1},
      {"HangulTextUnfitCharacters", U"가é\U0001F600", "\xB0\xA1??", 2},
      {"HangulJamoAloneCountsAsHangul", U"ㄱ·", "\xA4\xA1\xA1\xA4", 0},
      {"ConjoiningJamoCountsAsHangul", U"\u1100", "?", 1},
      {"HalfWidthHangulIsNotHangul", U"\uFFA1", "?", 1},
      {"KsShownAsLatin1ComesBackAsItsBytes", U"\u00B0\u00A1\u00C7\u00D1!", "\xB0\xA1\xC7\xD1!", 0},
      {"Latin1KeepsC1Controls", U"\u0080\u00FF", "\x80\xFF", 0},
      {"JapaneseAsCp932", U"あ亜A", "\x82\xA0\x88\x9F" "A", 0},
      {"KsShownAsCp932ComesBackAsItsBytes", U"\uFF70\uFF61\u4E9C", "\xB0\xA1\x88\x9F", 0},
      {"Cp932TextUnfitCharacter", U"亜é\u0100", "\x88\x9F??", 2},
      {"LineEndsStay", U"가\n나\r\n", "\xB0\xA1\n\xB3\xAA\r\n", 0},
      {"Empty", U"", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const UnicodeBytes result = ConvertUnicodeTextToBytes(c.text);
    EXPECT_EQ(result.bytes, c.bytes);
    EXPECT_EQ(result.unfitCharacters, c.unfit);
  }
}

TEST(ClipboardText, LineFeedAloneBecomesCrLf) {
  // CR is added before an LF that has none, so "\r\n" is not doubled and a lone CR stays.
  EXPECT_EQ(ConvertClipboardTextToBytes(U"a\nb\r\nc\rd\n").bytes, "a\r\nb\r\nc\rd\r\n");
  EXPECT_EQ(ConvertClipboardTextToBytes(U"\n가").bytes, "\r\n\xB0\xA1");
  const UnicodeBytes unfit = ConvertClipboardTextToBytes(U"가\n\U0001F600");
  EXPECT_EQ(unfit.bytes, "\xB0\xA1\r\n?");
  EXPECT_EQ(unfit.unfitCharacters, 1u);
}

}  // namespace
}  // namespace tavelnor
