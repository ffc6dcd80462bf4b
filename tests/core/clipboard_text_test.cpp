/*
 * Fixes how clipboard characters become bytes: as KS when Hangul is present, as their own values
 * when all are below U+0100, and as CP932 otherwise.
 */
#include "core/clipboard_text.h"

#include <gtest/gtest.h>

namespace tavelnor {
namespace {

struct ClipboardCase {
  const char* name;
  std::u32string text;
  Text bytes;
};

TEST(ClipboardText, ChoosesOneCodeForTheWholeText) {
  // A character the chosen code lacks becomes a single question mark, but Hangul text tries CP932
  // first, so ｱ after 가 gives B1.
  const ClipboardCase cases[] = {
      {"HangulAsKsCode", U"가A한", "\xB0\xA1" "A" "\xC7\xD1"},
      {"HangulTextTakesCp932ForWhatKsLacks", U"가ｱ", "\xB0\xA1\xB1"},
      {"HangulTextUnfitCharacter", U"가é\U0001F600", "\xB0\xA1??"},
      {"HangulJamoAloneCountsAsHangul", U"ㄱ·", "\xA4\xA1\xA1\xA4"},
      {"KsShownAsLatin1ComesBackAsItsBytes", U"\u00B0\u00A1\u00C7\u00D1!", "\xB0\xA1\xC7\xD1!"},
      {"Latin1KeepsC1Controls", U"\u0080\u00FF", "\x80\xFF"},
      {"JapaneseAsCp932", U"あ亜A", "\x82\xA0\x88\x9F" "A"},
      {"KsShownAsCp932ComesBackAsItsBytes", U"\uFF70\uFF61\u4E9C", "\xB0\xA1\x88\x9F"},
      {"Cp932TextUnfitCharacter", U"亜é\u0100", "\x88\x9F??"},
      {"Empty", U"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertClipboardTextToBytes(c.text), c.bytes);
  }
}

TEST(ClipboardText, LineFeedAloneBecomesCrLf) {
  // Only a line feed with no CR before it gains one; a lone CR stays as it is.
  EXPECT_EQ(ConvertClipboardTextToBytes(U"a\nb\r\nc\rd\n"), "a\r\nb\r\nc\rd\r\n");
  EXPECT_EQ(ConvertClipboardTextToBytes(U"\n가"), "\r\n\xB0\xA1");
}

}  // namespace
}  // namespace tavelnor
