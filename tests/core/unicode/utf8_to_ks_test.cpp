#include "core/unicode/utf8_to_ks.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/unicode/unicode_text.h"
#include "core/unicode/utf8.h"
#include "tests/core/random_runs.h"
#include "tests/reference/utf8_to_ks_reference.h"

namespace tavelnor {
namespace {

struct Converted {
  std::optional<std::size_t> unfit;
  Text ks;
  std::vector<std::size_t> pieceSizes;
};

Converted Convert(TextView utf8) {
  Converted converted;
  converted.unfit = ConvertUtf8ToKs(utf8, [&](TextView piece) {
    converted.ks.append(piece);
    converted.pieceSizes.push_back(piece.size());
  });
  return converted;
}

TEST(ConvertUtf8ToKs, Characters) {
  struct Case {
    const char* name;
    Text utf8;
    Text ks;
    std::size_t unfit;
  };
  const Case cases[] = {
      {"Empty", "", "", 0},
      {"Ascii", "Hello\r\n", "Hello\r\n", 0},
      {"SyllablesOfKsX1001", "\xEA\xB0\x80\xED\x9E\x9D", "\xB0\xA1\xC8\xFE", 0},
      {"SyllableKsX1001Lacks", "\xEA\xB0\x82", "?", 1},
      {"LastSyllableLacked", "\xED\x9E\xA3", "?", 1},
      {"CompatibilityJamo", "\xE3\x84\xB1", "\xA4\xA1", 0},
      {"MiddleDotAndWaveDash", "\xC2\xB7\xEF\xBD\x9E", "\xA1\xA4\xA2\xA6", 0},
      {"Hanja", "\xE4\xBD\xB3", "\xCA\xA2", 0},
      {"KanaKsX1001Holds", "\xE3\x81\x82", "\xAA\xA2", 0},
      {"LatinAndEmojiLacked", "\xC3\xA9\xF0\x9F\x98\x80", "??", 2},
      {"ByteOrderMarkIsACharacter", "\xEF\xBB\xBF" "A", "?A", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Converted converted = Convert(c.utf8);
    ASSERT_TRUE(converted.unfit.has_value());
    EXPECT_EQ(converted.ks, c.ks);
    EXPECT_EQ(*converted.unfit, c.unfit);
  }
}

TEST(ConvertUtf8ToKs, RefusesWhatIsNotStrictUtf8) {
  const char* const invalid[] = {
      "\x80",             "A\xC0\xAF",        "\xE0\x80\xAF", "\xED\xA0\x80" "A",
      "\xEA\xB0",         "\xEA\xB0" "A",     "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80",
      "\xB0\xA1\xB0\xA1",  // KS Code
  };
  for (const char* text : invalid) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_FALSE(Convert(text).unfit.has_value());
  }
  // Bytes that lead no character, each of which would become a pair, over many blocks: the walk
  // writes no further than its room before it refuses the text.
  EXPECT_FALSE(Convert(Text(5000, '\xF8')).unfit.has_value());
  EXPECT_FALSE(Convert(Text(3000, 'A') + Text(3000, '\xFF')).unfit.has_value());
}

TEST(ConvertUtf8ToKs, AgreesWithTheHangulBranchOfTheRule) {
  // Text with Hangul takes the rule's Hangul branch, which this conversion is.
  for (unsigned seed = 1; seed <= 500; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::u32string characters = U"\uD55C";
    for (const char byte : RandomRuns(random, 300, {{0x20, 0x7E}, {0x00, 0x7F}})) {
      characters.push_back(static_cast<unsigned char>(byte));
      if (random() % 3 == 0) characters.push_back(0xAC00 + random() % 11172);
      if (random() % 17 == 0) characters.push_back(0x80 + random() % 0xFF00);
    }
    characters.erase(std::remove_if(characters.begin(), characters.end(),
                                    [](char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }),
                     characters.end());
    Text utf8;
    for (const char32_t c : characters) AppendUtf8(utf8, c);
    const UnicodeBytes expected = ConvertUnicodeTextToBytes(characters);
    const Converted converted = Convert(utf8);
    ASSERT_TRUE(converted.unfit.has_value());
    EXPECT_EQ(converted.ks, expected.bytes);
    EXPECT_EQ(*converted.unfit, expected.unfitCharacters);
    EXPECT_TRUE(Utf8HoldsHangul(utf8));
  }
}

TEST(ConvertUtf8ToKs, LongTextComesInPiecesOfAMegabyteThatEndOnCharacters) {
  // Syllables and ASCII over several pieces: the pieces join to the plain conversion.
  std::mt19937 random(7);
  Text utf8;
  while (utf8.size() < (std::size_t{5} << 20)) {
    AppendUtf8(utf8, random() % 4 == 0 ? U' ' : 0xAC00 + random() % 11172);
    if (random() % 50 == 0) utf8 += "ASCII words of a line\r\n";
  }
  const Converted converted = Convert(utf8);
  const std::optional<reference::KsFromUtf8> expected = reference::ConvertUtf8ToKs(utf8);
  ASSERT_TRUE(expected && converted.unfit);
  EXPECT_EQ(converted.ks, expected->ks);
  EXPECT_EQ(*converted.unfit, expected->unfitCharacters);
  ASSERT_GE(converted.pieceSizes.size(), 3u);
  for (std::size_t piece = 0; piece + 1 < converted.pieceSizes.size(); ++piece) {
    EXPECT_GE(converted.pieceSizes[piece], std::size_t{1} << 20);
    EXPECT_LE(converted.pieceSizes[piece], std::size_t{1} << 21);
  }
}

TEST(Utf8HoldsHangul, FindsSyllablesAndBothJamoRanges) {
  struct Case {
    const char* utf8;
    bool hangul;
  };
  const Case cases[] = {
      {"ABC", false},
      {"\xEA\xB0\x80", true},          // U+AC00
      {"\xEA\xAF\xBF", false},         // U+ABFF
      {"\xED\x9E\xA3", true},          // U+D7A3
      {"\xED\x9E\xA4", false},         // U+D7A4
      {"\xE1\x84\x80", true},          // U+1100
      {"\xE1\x87\xBF", true},          // U+11FF
      {"\xE1\x88\x80", false},         // U+1200
      {"\xE3\x84\xB0", true},          // U+3130
      {"\xE3\x86\x8F", true},          // U+318F
      {"\xE3\x86\x90", false},         // U+3190
      {"\xE3\x81\x82\xE4\xBD\xB3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.utf8));
    EXPECT_EQ(Utf8HoldsHangul(c.utf8), c.hangul);
    EXPECT_EQ(reference::Utf8HoldsHangul(c.utf8), c.hangul);
  }
}

}  // namespace
}  // namespace tavelnor
