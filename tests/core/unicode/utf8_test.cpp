/*
 * Pins strict UTF-8 decoding and the narrower question of whether bytes should be taken as UTF-8
 * text at all, given that short legacy texts can be valid UTF-8 by chance. Hand-written tables fix
 * the boundary cases for both, with an absent result standing for refusal. A sweep over positions
 * then compares the block-wise checks with a reference decoder, and a round trip through the
 * encoder covers the scalar range.
 */
#include "core/unicode/utf8.h"

#include <gtest/gtest.h>

#include "tests/reference/utf8_reference.h"

namespace tavelnor {
namespace {

struct DecodeCase {
  const char* name;
  Text bytes;
  // An empty optional means the bytes are refused; an empty string means they are accepted and
  // hold no characters, as for "" in the decoding table or a lone byte order mark in the
  // recognising one.
  std::optional<std::u32string> characters;
};

TEST(DecodeUtf8, TakesOnlyStrictlyValidUtf8) {
  // Several rows sit on either side of a limit: E0 A0 80 is U+0800 and accepted, while E0 9F BF
  // would give U+07FF, which fits in two bytes, and is refused.
  const DecodeCase cases[] = {
      {"Ascii", "Ab\r\n", U"Ab\r\n"},
      {"Empty", "", U""},
      {"TwoBytes", "\xC2\x80\xDF\xBF", U"\u0080\u07FF"},
      {"ThreeBytes", "\xE0\xA0\x80\xEA\xB0\x80\xEF\xBF\xBF", U"\u0800\uAC00\uFFFF"},
      {"FourBytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF"},
      {"LastBeforeSurrogates", "\xED\x9F\xBF", U"\uD7FF"},
      {"OverlongTwoBytes", "\xC0\xAF", std::nullopt},
      {"OverlongTwoBytesC1", "\xC1\xBF", std::nullopt},
      {"OverlongThreeBytes", "\xE0\x80\xAF", std::nullopt},
      {"OverlongThreeBytesLast", "\xE0\x9F\xBF", std::nullopt},
      {"OverlongFourBytes", "\xF0\x8F\xBF\xBF", std::nullopt},
      {"HighSurrogate", "\xED\xA0\x80", std::nullopt},
      {"LowSurrogate", "\xED\xBF\xBF", std::nullopt},
      {"PastUnicode", "\xF4\x90\x80\x80", std::nullopt},
      {"FiveBytes", "\xF8\x88\x80\x80\x80", std::nullopt},
      {"SixBytes", "\xFC\x84\x80\x80\x80\x80", std::nullopt},
      {"LeadF5", "\xF5\x80\x80\x80", std::nullopt},
      {"LoneContinuation", "a\x80", std::nullopt},
      {"TruncatedTwoBytes", "a\xC2", std::nullopt},
      {"TruncatedThreeBytes", "\xEA\xB0", std::nullopt},
      {"TruncatedFourBytes", "\xF0\x90\x80", std::nullopt},
      {"ContinuationMissing", "\xEA\x41\x80", std::nullopt},
      {"ByteFE", "\xFE", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeUtf8(c.bytes), c.characters);
  }
}

TEST(RecogniseUtf8Text, NeedsACharacterFromU0800OrTheByteOrderMark) {
  const DecodeCase cases[] = {
      {"Hangul", "\xEA\xB0\x80 A", U"가 A"},
      {"Japanese", "\xE3\x81\x82", U"あ"},
      {"ByteOrderMarkIsDropped", "\xEF\xBB\xBF\xEA\xB0\x80", U"가"},
      {"ByteOrderMarkMakesAsciiUtf8", "\xEF\xBB\xBF" "abc", U"abc"},
      {"ByteOrderMarkAlone", "\xEF\xBB\xBF", U""},
      {"AsciiIsNot", "abc\r\n", std::nullopt},
      {"EmptyIsNot", "", std::nullopt},
      {"TwoByteFormsOnlyAreNot", "\xC3\xA9\xC2\xA0", std::nullopt},
      // The KS syllable 홍 (C8 B8) is valid two-byte UTF-8 (U+0238): it stays KS.
      {"OneKsSyllable", "\xC8\xB8", std::nullopt},
      {"KsText", "\xB0\xA1 \xC7\xD1\r\n", std::nullopt},
      {"KsHanjaPairsAfterAThreeByteLead", "\xEA\xB0\xA1\xA1", std::nullopt},
      {"ShiftKsText", "\x88\x9F \x94\x70", std::nullopt},
      {"ShiftKsTextWithALeadE0", "\xE0\xA1\x88\x9F", std::nullopt},
      {"InvalidAfterAValidCharacter", "\xEA\xB0\x80\xB0\xA1", std::nullopt},
      {"SurrogateInsideHangul", "\xEA\xB0\x80\xED\xA0\x80", std::nullopt},
      // Runs of ASCII longer than the recogniser skips at once, before and after the rest.
      {"LongAsciiThenHangul", Text(37, 'a') + "\xEA\xB0\x80", std::u32string(37, U'a') + U"가"},
      {"LongAsciiThenKs", Text(37, 'a') + "\xB0\xA1", std::nullopt},
      {"HangulThenLongAsciiThenTruncated", "\xEA\xB0\x80" + Text(40, 'b') + "\xEA\xB0",
       std::nullopt},
      {"LongAsciiAlone", Text(100, 'c'), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecogniseUtf8Text(c.bytes), c.characters);
    // has_value() is compared rather than the text's length, since a lone byte order mark gives an
    // accepted but empty text.
    EXPECT_EQ(IsUtf8Text(c.bytes), c.characters.has_value());
  }
}

// The recogniser checks blocks of bytes, each against the bytes before it: every form, right or
// wrong, is placed across each edge of a block and at the text's end, among Hangul and ASCII.
TEST(IsValidUtf8, JudgesEachFormWhereverItFallsInTheBlocks) {
  const char* const forms[] = {
      "\xC2\x80",         "\xDF\xBF",         "\xE0\xA0\x80",     "\xEF\xBF\xBF",
      "\xED\x9F\xBF",     "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xC0\xAF",
      "\xC1\xBF",         "\xE0\x80\xAF",     "\xE0\x9F\xBF",     "\xF0\x8F\xBF\xBF",
      "\xED\xA0\x80",     "\xED\xBF\xBF",     "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
      "\xF8\x88\x80\x80\x80", "\x80",         "\xBF\xBF",         "\xC2",
      "\xEA\xB0",         "\xF0\x90\x80",     "\xEA\x41\x80",     "\xEA\xB0\x80\x80",
      "\xFE",              "\xFF\xFF",
  };
  const Text hangul = "\xED\x95\x9C";
  for (const char* form : forms) {
    for (std::size_t before = 0; before < 70; ++before) {
      for (const std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{40}}) {
        Text text;
        while (text.size() + 4 <= before) text += hangul + "a";
        // Fills up to exactly `before` bytes, so the form starts at that offset: for 10, two
        // groups of four bytes are followed by "aa".
        text.append(before - text.size(), 'a');
        text += form;
        for (std::size_t n = 0; n < after; ++n) text += n % 2 == 0 ? hangul : Text("b");
        SCOPED_TRACE(testing::PrintToString(text));
        const bool valid = reference::DecodeUtf8(text).has_value();
        ASSERT_EQ(IsValidUtf8(text), valid);
        // Validity is not enough here: C2 80 alone is valid yet unrecognised, while the same form
        // after 한 is recognised, so the expected value is worked out for the whole text, filler
        // included.
        ASSERT_EQ(IsUtf8Text(text), reference::RecogniseUtf8Text(text).has_value());
      }
    }
  }
}

TEST(DecodeUtf8, UndoesAppendUtf8ForEveryScalarValue) {
  // Walks the basic plane one by one, then takes steps of 97, which leaves 10811 values above it;
  // the last one reached is U+10FFFA.
  for (char32_t character = 0; character <= 0x10FFFF; character += (character < 0x10000 ? 1 : 97)) {
    // Surrogates are not scalar values: strict UTF-8 refuses their three-byte forms, such as ED A0
    // 80, so there is no round trip to check.
    if (character >= 0xD800 && character <= 0xDFFF) continue;
    Text bytes;
    AppendUtf8(bytes, character);
    ASSERT_EQ(DecodeUtf8(bytes), std::u32string(1, character)) << std::hex << static_cast<unsigned>(character);
  }
}

}  // namespace
}  // namespace tavelnor
