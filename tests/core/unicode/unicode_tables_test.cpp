/*
 * Checks the tables and arithmetic that link KS Code, CP932, the CP949 extension pairs and
 * Unicode. Known rows are looked up in both directions, followed by codes that have no character,
 * characters that have no code, and characters that encode to a code which decodes to another
 * character. The extension pairs are compared with iconv over every lead and trail. The last tests
 * move KS pairs to their Shift-KS form and back, which needs only arithmetic and no table.
 */
#include "core/unicode/unicode_tables.h"

#include <gtest/gtest.h>

#include "core/unicode/cp949_pair.h"
#include "core/text/ks_pair.h"
#include "tools/iconv_converter.h"

namespace tavelnor {
namespace {

// `code` holds a single byte as it is and a pair as lead * 256 + trail, so 0xB0A1 is the pair B0
// A1.
struct KnownCode {
  const char* name;
  unsigned code;
  char32_t unicode;
};

// Each row checked against Python's euc_kr codec.
TEST(UnicodeTables, KsPairsMatchEucKr) {
  const KnownCode cases[] = {
      {"HangulGa", 0xB0A1, 0xAC00},         {"HangulHing", 0xC8FE, 0xD79D},
      {"JamoKiyeok", 0xA4A1, 0x3131},       {"HanjaOne", 0xECE9, 0x4E00},
      {"FirstHanja", 0xCAA1, 0x4F3D},       {"LastHanja", 0xFDFE, 0x8A70},
      {"IdeographicSpace", 0xA1A1, 0x3000}, {"MiddleDot", 0xA1A4, 0x00B7},
      {"IdeographicComma", 0xA1A2, 0x3001}, {"FullWidthZero", 0xA3B0, 0xFF10},
      {"FullWidthWon", 0xA3DC, 0xFFE6},     {"BoxDrawing", 0xA6A1, 0x2500},
      {"RomanNumeralOne", 0xA5B0, 0x2160},  {"GreekAlpha", 0xA5C1, 0x0391},
      {"LatinAe", 0xA8A1, 0x00C6},          {"Registered", 0xA2E7, 0x00AE},
      {"HiraganaSmallA", 0xAAA1, 0x3041},   {"KatakanaSmallA", 0xABA1, 0x30A1},
      {"CyrillicA", 0xACA1, 0x0410},        {"CyrillicPe", 0xACE1, 0x043F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UnicodeOfKsPair(c.code >> 8, c.code & 0xFF), c.unicode);
    // The way back must give the same code, so a row with a character that encodes to another code
    // does not belong here.
    EXPECT_EQ(KsCodeOfUnicode(c.unicode), c.code);
  }
}

// Each row checked against Python's cp932 codec.
TEST(UnicodeTables, Cp932CodesMatchCp932) {
  const KnownCode cases[] = {
      {"Backslash", 0x5C, 0x005C},          {"Tilde", 0x7E, 0x007E},
      {"HalfWidthA", 0xB1, 0xFF71},         {"IdeographicSpace", 0x8140, 0x3000},
      {"HiraganaA", 0x82A0, 0x3042},        {"KanjiA", 0x889F, 0x4E9C},
      {"LastLevel1Lead", 0x9FFC, 0x6ECC},   {"FirstUpperLead", 0xE040, 0x6F3E},
      {"FullWidthBackslash", 0x815F, 0xFF3C}, {"FullWidthTilde", 0x8160, 0xFF5E},
      {"NecCircledOne", 0x8740, 0x2460},    {"IbmSmallRomanOne", 0xFA40, 0x2170},
      {"NotEqualDotted", 0x81E0, 0x2252},   {"UserDefinedFirst", 0xF040, 0xE000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The code's size chooses the lookup: 0xB1 is a single byte, 0x8140 the pair 81 40.
    const char32_t unicode = c.code <= 0xFF ? UnicodeOfCp932Byte(c.code)
                                            : UnicodeOfCp932Pair(c.code >> 8, c.code & 0xFF);
    EXPECT_EQ(unicode, c.unicode);
    EXPECT_EQ(Cp932CodeOfUnicode(c.unicode), c.code);
  }
}

// A second code of a character CP932 already names would not encode back to itself.
TEST(UnicodeTables, Cp932SecondCodeOfACharacterCountsAsUnmapped) {
  EXPECT_EQ(UnicodeOfCp932Pair(0x87, 0x90), NoUnicode);  // U+2252, also 0x81E0
  EXPECT_EQ(UnicodeOfCp932Pair(0xED, 0x40), NoUnicode);  // U+7E8A, also 0xFA5C
  // Encoding picks the code that decodes, so the character survives a round trip through FA 5C.
  EXPECT_EQ(Cp932CodeOfUnicode(0x7E8A), 0xFA5Cu);
}

TEST(UnicodeTables, UnmappedCodesAndCharacters) {
  EXPECT_EQ(UnicodeOfKsPair(0xC9, 0xA1), NoUnicode);  // user-defined row
  EXPECT_EQ(UnicodeOfKsPair(0xFE, 0xA1), NoUnicode);
  EXPECT_EQ(UnicodeOfCp932Byte(0x80), NoUnicode);
  EXPECT_EQ(UnicodeOfCp932Byte(0xA0), NoUnicode);
  EXPECT_EQ(UnicodeOfCp932Byte(0x81), NoUnicode);  // a lead byte alone
  // The trails 3F and FD lie just outside the range 40 to FC.
  EXPECT_EQ(UnicodeOfCp932Pair(0x81, 0x3F), NoUnicode);
  EXPECT_EQ(UnicodeOfCp932Pair(0x81, 0xFD), NoUnicode);
  EXPECT_EQ(KsCodeOfUnicode(0x00E9), NoCode);
  EXPECT_EQ(KsCodeOfUnicode(0xFF71), NoCode);
  EXPECT_EQ(Cp932CodeOfUnicode(0xAC00), NoCode);
  // This character needs more than 16 bits; a lookup that cut it to 0xF600 would ask for a
  // different character.
  EXPECT_EQ(KsCodeOfUnicode(0x1F600), NoCode);
  EXPECT_EQ(Cp932CodeOfUnicode(0x1F600), NoCode);
}

// These do not come back as they were: U+20A9 encodes to A3 DC, which decodes to U+FFE6, and
// U+301C to 81 60, which decodes to U+FF5E. U+00A5 becomes 5C, the backslash.
TEST(UnicodeTables, CharactersThatOnlyEncode) {
  EXPECT_EQ(KsCodeOfUnicode(0x20A9), 0xA3DCu);     // won sign as the full-width one
  EXPECT_EQ(Cp932CodeOfUnicode(0x301C), 0x8160u);  // wave dash as the full-width tilde
  EXPECT_EQ(Cp932CodeOfUnicode(0x00A5), 0x5Cu);
}

// Every pair outside KS Code that iconv's CP949 reads as one character is an extension pair,
// read as iconv reads it, and every other pair none.
TEST(UnicodeTables, Cp949ExtensionPairsMatchIconv) {
  // UTF-32 gives one code point for each character, so the length of the decoded text tells one
  // character from two.
  IconvConverter cp949("UTF-32LE", "CP949");
  std::size_t pairs = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      // Two bytes in the KS range belong to KS Code itself, even where that table has no character
      // for them.
      if (IsKsPairByte(lead) && IsKsPairByte(trail)) continue;
      const std::optional<std::string> decoded =
          cp949.Convert({static_cast<char>(lead), static_cast<char>(trail)});
      const std::u32string characters = decoded ? CodePointsOf(*decoded) : std::u32string();
      // A failed conversion leaves the text empty, so it ends as NoUnicode, as does a pair read as
      // two characters.
      const char32_t expected = characters.size() == 1 ? characters[0] : NoUnicode;
      ASSERT_EQ(IsCp949ExtensionPair(lead, trail), expected != NoUnicode)
          << std::hex << lead << " " << trail;
      // The pair was just confirmed to be no extension pair, so there is no character to look up
      // for it.
      if (expected == NoUnicode) continue;
      ASSERT_EQ(UnicodeOfCp949ExtensionPair(lead, trail), expected)
          << std::hex << lead << " " << trail;
      ++pairs;
    }
  }
  // The constant must equal the number of pairs iconv reads, so it cannot drift from the table
  // unnoticed.
  EXPECT_EQ(pairs, Cp949ExtensionPairCount);
}

// Goes through all 94 by 94 pairs. Coming back to the same two bytes also shows that no two pairs
// share a Shift-KS code.
TEST(KsPair, EveryWellFormedPairMovesToShiftKsAndBack) {
  for (unsigned first = 0xA1; first <= 0xFE; ++first) {
    for (unsigned second = 0xA1; second <= 0xFE; ++second) {
      const long code = ShiftKsCodeOfKsPair(first, second);
      const unsigned lead = static_cast<unsigned>(code >> 8);
      const unsigned trail = static_cast<unsigned>(code & 0xFF);
      ASSERT_TRUE(IsShiftKsFormOfKsPair(lead, trail)) << std::hex << first << " " << second;
      const KsPair back = KsPairOfShiftKsPair(lead, trail);
      ASSERT_EQ(back.first, first);
      ASSERT_EQ(back.second, second);
    }
  }
}

TEST(KsPair, ArithmeticExamples) {
  // Two KS rows share one lead. B0 is 15 rows after A1, so the lead is 81 + 7 = 88, and an odd row
  // starts its trails at 9F.
  EXPECT_EQ(ShiftKsCodeOfKsPair(0xB0, 0xA1), 0x889F);
  // C7 is 38 rows after A1, so the lead is 81 + 19 (0x13) = 94. The even row starts at 40, and D1
  // is 0x30 further: 70.
  EXPECT_EQ(ShiftKsCodeOfKsPair(0xC7, 0xD1), 0x9470);
  EXPECT_EQ(ShiftKsCodeOfKsPair(0xA1, 0xA1), 0x8140);
  // Row 93 would give the lead AF; leads jump from 9F to E0, which makes it EF.
  EXPECT_EQ(ShiftKsCodeOfKsPair(0xFE, 0xFE), 0xEFFC);
  // The second byte is not checked: 0D lies 0x94 below A1, and 9F less 0x94 is 0B.
  EXPECT_EQ(ShiftKsCodeOfKsPair(0xB0, 0x0D), 0x880B);
  const KsPair fromF040 = KsPairOfShiftKsPair(0xF0, 0x40);
  // The arithmetic runs on past the last row, FE, to FF. Such a result is no KS pair, so callers
  // need IsShiftKsFormOfKsPair to tell.
  EXPECT_EQ(fromF040.first, 0xFFu);
  EXPECT_EQ(fromF040.second, 0xA1u);
  EXPECT_FALSE(IsShiftKsFormOfKsPair(0xF0, 0x40));
  EXPECT_FALSE(IsShiftKsFormOfKsPair(0x88, 0x7F));  // would alias 0x8880
  // B1 lies in the gap between the leads 9F and E0.
  EXPECT_FALSE(IsShiftKsFormOfKsPair(0xB1, 0x40));
}

}  // namespace
}  // namespace tavelnor
