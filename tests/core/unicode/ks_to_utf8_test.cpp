#include "core/unicode/ks_to_utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavelnor {
namespace {

struct Collected {
  Text utf8;
  std::vector<std::size_t> pieceSizes;
  Utf8Counts counts;
};

Collected Convert(TextView ks) {
  Collected collected;
  collected.counts = ConvertKsToUtf8(ks, [&](TextView piece) {
    collected.utf8.append(piece);
    collected.pieceSizes.push_back(piece.size());
  });
  return collected;
}

TEST(KsToUtf8, MappedTextKeepsAsciiControlsAndLineBreaks) {
  const Collected result = Convert("A\r\n\xB0\xA1\xC7\xD1\x1B\t\x7F\n\r");
  EXPECT_EQ(result.utf8, "A\r\n가한\x1B\t\x7F\n\r");
  EXPECT_EQ(result.counts.unmappedCount, 0u);
  EXPECT_EQ(result.counts.firstUnmappedOffset, 0u);
}

TEST(KsToUtf8, UnmappedUnitsBecomeReplacementCharacterAndAreCounted) {
  const Collected result = Convert("\xB0\xA1" "A\xC9\xA1\x80\xC7\x41\xA1");
  EXPECT_EQ(result.utf8, "가A\uFFFD\uFFFD\uFFFDA\uFFFD");
  EXPECT_EQ(result.counts.unmappedCount, 4u);
  EXPECT_EQ(result.counts.firstUnmappedOffset, 3u);
}

// Each row checked against iconv's CP949. An extension pair takes its trail from the bytes
// that would otherwise pair as KS Code, so the pairs after it stay as CP949 reads them.
TEST(KsToUtf8, Cp949ExtensionPairsAreTheirSyllables) {
  struct Case {
    const char* name;
    const char* ks;
    const char* utf8;
    std::size_t unmapped;
  };
  const Case cases[] = {
      {"LettersAndHighTrails", "\x8C\x63\x9B\x58\xC1\x64\x94\xEE", "똠쌰햏뷁", 0},
      {"BeforeKsPairs", "\x86\xEB\xA4\xBC\xC7\xE3", "녿ㅌ허", 0},
      {"TakesTheFirstOfARun", "\x81\xA1\xB0\xA1\xB0", "걾가\uFFFD", 1},
      {"KsLeadWithHighTrail", "\xA1\x81\xA0\xFE", "죦좤", 0},
      {"FirstAndLast", "\x81\x41 \xC6\x52", "갂 힣", 0},
      {"PastTheLast", "\xC6\x53\xC7\x41\xC9\x41", "\uFFFDS\uFFFDA\uFFFDA", 3},
      {"LeadAtTheEnd", "\xB0\x41\xB0", "캚\uFFFD", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Collected result = Convert(c.ks);
    EXPECT_EQ(result.utf8, c.utf8);
    EXPECT_EQ(result.counts.unmappedCount, c.unmapped);
  }
}

// Extension pairs in blocks of KS pairs, at every place against the blocks the text is read in.
TEST(KsToUtf8, Cp949ExtensionPairsAtEveryPlaceInABlock) {
  for (std::size_t before = 0; before < 130; ++before) {
    Text ks(before, 'x');
    Text utf8(before, 'x');
    for (int n = 0; n < 40; ++n) {
      ks += "\xB0\xA1\x8C\x63\xC7\xD1\xC1\x64";
      utf8 += "가똠한햏";
    }
    SCOPED_TRACE(before);
    const Collected result = Convert(ks);
    ASSERT_EQ(result.utf8, utf8);
    ASSERT_EQ(result.counts.unmappedCount, 0u);
  }
}

TEST(KsToUtf8, EmptyTextGivesNoPiece) {
  const Collected result = Convert("");
  EXPECT_EQ(result.utf8, "");
  EXPECT_TRUE(result.pieceSizes.empty());
  EXPECT_EQ(result.counts.unmappedCount, 0u);
}

// Pairs across the blocks the text is read in, runs of ASCII longer than one load, a lone byte
// at the very end; the pieces join to the whole and none passes a little over a megabyte.
TEST(KsToUtf8, LongTextComesInPiecesThatJoinToTheWhole) {
  const Text unit = "\xB0\xA1 " + Text(37, 'x') + "\xC7\xD1\xB0\xA1\r\n";
  const Text expected = "가 " + Text(37, 'x') + "한가\r\n";
  Text ks;
  Text utf8;
  while (ks.size() < 3'000'000) {
    ks += unit;
    utf8 += expected;
  }
  ks += '\xB0';
  utf8 += "\uFFFD";
  const Collected result = Convert(ks);
  EXPECT_TRUE(result.utf8 == utf8) << "the joined pieces differ";
  EXPECT_GT(result.pieceSizes.size(), 1u);
  for (const std::size_t size : result.pieceSizes) EXPECT_LE(size, (1u << 20) + 13000);
  EXPECT_EQ(result.counts.unmappedCount, 1u);
  EXPECT_EQ(result.counts.firstUnmappedOffset, ks.size() - 1);
}

}  // namespace
}  // namespace tavelnor
