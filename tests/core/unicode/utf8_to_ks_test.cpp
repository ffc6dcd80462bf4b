/*
 * Exercises the direct conversion from UTF-8 to KS bytes, which hands its output to a callback in
 * pieces and returns the number of characters replaced by "?", or nothing when the input is not
 * strict UTF-8. Results are checked against fixed tables, against the general conversion of
 * decoded text, and against a reference. The threaded variant must give the same joined bytes and
 * count however small its pieces are, and refuse a fault wherever it lies. The two scans that look
 * for Hangul or for a character KS keeps are checked last.
 */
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
  // No value when the conversion refuses the text, which differs from 0, the result for valid text
  // with nothing replaced.
  std::optional<std::size_t> unfit;
  Text ks;
  std::vector<std::size_t> pieceSizes;
};

// Gathers the callback's pieces into one string and notes each size in order of arrival, so tests
// can check the joined result and the cuts separately.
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
      // Far enough in to be converted a block at a time: a character past the plane, U+FFFF
      // and one of two bytes, each at the edge of a block.
      {"EveryLengthAtBlockEdges",
       Text(62, 'a') + "\xF0\x9F\x98\x80" + Text(59, 'b') + "\xEF\xBF\xBF\xC2\xB7" + Text(70, 'c'),
       Text(62, 'a') + "?" + Text(59, 'b') + "?\xA1\xA4" + Text(70, 'c'), 2},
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
  // The fault lies 3000 bytes in, so a check of the beginning alone would miss it.
  EXPECT_FALSE(Convert(Text(3000, 'A') + Text(3000, '\xFF')).unfit.has_value());
}

TEST(ConvertUtf8ToKs, AgreesWithTheHangulBranchOfTheRule) {
  // Text with Hangul takes the rule's Hangul branch, which this conversion is.
  for (unsigned seed = 1; seed <= 500; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // The leading 한 guarantees Hangul for each seed, so ConvertUnicodeTextToBytes picks KS and the
    // two results can be compared.
    std::u32string characters = U"\uD55C";
    for (const char byte : RandomRuns(random, 300, {{0x20, 0x7E}, {0x00, 0x7F}})) {
      characters.push_back(static_cast<unsigned char>(byte));
      if (random() % 3 == 0) characters.push_back(0xAC00 + random() % 11172);
      // Reaches from U+0080 to U+FF7F and so can hit the surrogates, which are removed below;
      // UTF-8 has no valid form for those, and the strict conversion would have grounds to refuse
      // the text.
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
  // Five MiB of input, because KS output is shorter: a syllable of three bytes turns into two, or
  // one when it becomes "?". Enough must remain for the three pieces asserted below.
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
  // The last piece holds the remainder and has no minimum. Writing piece + 1 < size() rather than
  // subtracting from size() also avoids unsigned wraparound with an empty vector.
  for (std::size_t piece = 0; piece + 1 < converted.pieceSizes.size(); ++piece) {
    EXPECT_GE(converted.pieceSizes[piece], std::size_t{1} << 20);
    EXPECT_LE(converted.pieceSizes[piece], std::size_t{1} << 21);
  }
}

// Random text of characters of every length, cut into pieces of a few bytes, so that most cuts
// fall inside a character and every piece edge meets every kind of character.
Text MixedUtf8(std::mt19937& random, std::size_t characters) {
  Text utf8;
  for (std::size_t n = 0; n < characters; ++n) {
    // The cases cover each encoded length: ASCII takes one byte, U+0080 to U+07FF two, syllables
    // and U+E000 to U+FFFF three, and U+10000 to U+10FFF four. The ranges step round the
    // surrogates, so the text is valid.
    switch (random() % 5) {
      case 0: utf8.push_back(static_cast<char>('A' + random() % 26)); break;
      case 1: AppendUtf8(utf8, 0x80 + random() % 0x780); break;
      case 2: AppendUtf8(utf8, 0xAC00 + random() % 11172); break;
      case 3: AppendUtf8(utf8, 0xE000 + random() % 0x2000); break;
      default: AppendUtf8(utf8, 0x10000 + random() % 0x1000); break;
    }
  }
  return utf8;
}

TEST(ConvertUtf8ToKsOnThreads, PiecesJoinInTheTextsOrderToThePlainConversion) {
  for (const std::size_t pieceSize : {1, 2, 3, 5, 64, 1000}) {
    SCOPED_TRACE(testing::Message() << "pieces of " << pieceSize);
    std::mt19937 random(static_cast<unsigned>(pieceSize));
    const Text utf8 = MixedUtf8(random, 3000);
    const std::optional<reference::KsFromUtf8> expected = reference::ConvertUtf8ToKs(utf8);
    ASSERT_TRUE(expected);
    Text joined;
    // The callback appends to an ordinary string without a lock, so the pieces must be handed over
    // one at a time and in text order, whichever of the three threads finishes first.
    const std::optional<std::size_t> unfit = ConvertUtf8ToKsOnThreads(
        utf8, [&](TextView piece) { joined.append(piece); },
        ThreadedPieces{.pieceSize = pieceSize, .threads = 3});
    ASSERT_TRUE(unfit);
    EXPECT_EQ(joined, expected->ks);
    EXPECT_EQ(*unfit, expected->unfitCharacters);
  }
}

TEST(ConvertUtf8ToKsOnThreads, RefusesAFaultInAnyPiece) {
  std::mt19937 random(11);
  const Text valid = MixedUtf8(random, 2000);
  const Text faults[] = {"\x80", "\xEA\xB0", "\xED\xA0\x80", "\xC0\xAF", "\x80\x80\x80\x80\x80"};
  for (const Text& fault : faults) {
    for (const std::size_t at : {std::size_t{0}, valid.size() / 2, valid.size()}) {
      SCOPED_TRACE(testing::Message() << testing::PrintToString(fault) << " at " << at);
      // Placed after a character: the text before it is valid.
      std::size_t start = at;
      while (start < valid.size() && IsUtf8ContinuationByte(ByteAt(valid, start))) ++start;
      // Whatever follows the fault starts a new character, so the truncated EA B0 cannot be
      // completed by chance; a following 80 would have turned it into 가. At valid.size() the fault
      // ends the text.
      const Text utf8 = valid.substr(0, start) + fault + valid.substr(start);
      EXPECT_FALSE(ConvertUtf8ToKsOnThreads(utf8, [](TextView) {},
                                            ThreadedPieces{.pieceSize = 7, .threads = 4}));
    }
  }
}

TEST(Utf8HoldsKsCharacter, FindsACharacterThatStaysPastAscii) {
  const struct {
    const char* utf8;
    bool holds;
  } cases[] = {
      {"ABC", false},
      {"\xEA\xB0\x82\xF0\x9F\x98\x80\xC3\xA9", false},  // each becomes "?"
      {"\xEF\xBB\xBF", false},                             // the byte order mark too
      {"\xEA\xB0\x82 \xEA\xB0\x80", true},
      {"\xC2\xB7", true},   // the middle dot, of two bytes
      {"\xE4\xBD\xB3", true},  // a hanja
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.utf8));
    EXPECT_EQ(Utf8HoldsKsCharacter(c.utf8), c.holds);
    const std::optional<reference::KsFromUtf8> ks = reference::ConvertUtf8ToKs(c.utf8);
    ASSERT_TRUE(ks);
    // Ties the predicate to the conversion: a replaced character leaves just "?", which is ASCII,
    // so a byte with the high bit set in the KS output means some character survived.
    EXPECT_EQ(HoldsEightBitByte(ks->ks), c.holds);
  }
}

TEST(Utf8HoldsHangul, FindsSyllablesAndBothJamoRanges) {
  struct Case {
    const char* utf8;
    bool hangul;
  };
  // U+ABFF, U+D7A4, U+1200 and U+3190 lie one step outside the Hangul ranges and catch an
  // off-by-one bound; kana and hanja share the three-byte form and must not count.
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
