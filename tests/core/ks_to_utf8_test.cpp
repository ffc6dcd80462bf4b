#include "core/ks_to_utf8.h"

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
  const Collected result = Convert("\xB0\xA1" "A\xC9\xA1\x80\xB0\x41\xA1");
  EXPECT_EQ(result.utf8, "가A\uFFFD\uFFFD\uFFFDA\uFFFD");
  EXPECT_EQ(result.counts.unmappedCount, 4u);
  EXPECT_EQ(result.counts.firstUnmappedOffset, 3u);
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
