/*
 * Checks the search for the starts of two-byte characters, which works on one bit for each byte of
 * a block. The tests follow its steps: marks of a word become bits, a block's bits are gathered
 * from the text, and the starts are picked from the bits. Whole texts are then searched across
 * blocks. The reference walk supplies the expected starts, both for single blocks and for whole
 * texts.
 */
#include "core/text/pair_starts.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/core/random_runs.h"
#include "tests/reference/pair_starts_reference.h"

namespace tavelnor {
namespace {

TEST(PairStarts, BitsOfMarksGathersEveryPatternInOrder) {
  for (unsigned pattern = 0; pattern <= 0xFF; ++pattern) {
    ByteWord marks = 0;
    for (std::size_t index = 0; index < ByteWordSize; ++index) {
      // Pattern 0b101 becomes the marks 0x800080, the high bits of bytes 0 and 2.
      if ((pattern >> index) & 1) marks |= ByteWord{0x80} << (8 * index);
    }
    EXPECT_EQ(BitsOfMarks(marks), pattern);
  }
}

TEST(PairStarts, AgreesWithTheWalkOnEverySixteenBitPattern) {
  for (unsigned pattern = 0; pattern <= 0xFFFF; ++pattern) {
    for (const bool firstIsSecond : {false, true}) {
      // In the low bits and in the high bits, where a run meets the end of the block.
      for (const ByteBits starters : {ByteBits{pattern}, ByteBits{pattern} << 48}) {
        ASSERT_EQ(PairStarts(starters, firstIsSecond),
                  reference::PairStarts(starters, firstIsSecond))
            << std::hex << starters << (firstIsSecond ? " after a lead" : "");
      }
    }
  }
}

TEST(PairStarts, AgreesWithTheWalkOnRandomBlocks) {
  constexpr unsigned Seed = 20240621;
  std::mt19937_64 random(Seed);
  for (int round = 0; round < 100000; ++round) {
    // Dense and sparse starters, from one or two random words.
    const ByteBits starters = round % 2 ? random() | random() : random() & random();
    const bool firstIsSecond = round % 3 == 0;
    ASSERT_EQ(PairStarts(starters, firstIsSecond), reference::PairStarts(starters, firstIsSecond))
        << "seed " << Seed << ", round " << round;
  }
}

TEST(PairStarts, MarkedBitsOfAShortBlockStopAtItsEnd) {
  // This mark would mark the zeros that pad the block.
  const auto zeroBytesOf = [](ByteWord word) { return ~NonZeroBytes(word) & HighBits; };
  // The three bytes are zero, 'a', zero, which gives bits 0 and 2; the padding after them must add
  // none.
  EXPECT_EQ(MarkedBits(TextView("\0a\0", 3), zeroBytesOf), 0b101u);
  EXPECT_EQ(MarkedBits("", zeroBytesOf), 0u);
  // One byte more than a block holds: the result covers the first block only, all of it marked.
  const Text whole(ByteBitsSize + 1, '\0');
  EXPECT_EQ(MarkedBits(whole, zeroBytesOf), ~ByteBits{0});
}

TEST(PairStarts, ForEachPairAgreesWithTheWalkOnRandomRuns) {
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    std::mt19937 random(seed);
    const Text text = RandomRuns(random, 300, {{0x80, 0xFF}, {0x00, 0x7F}, {0x80, 0xFF, 2}});
    std::vector<std::size_t> pairs;
    // A byte counts as a starter when its high bit is set.
    ForEachPair(text, [](ByteWord word) { return word & HighBits; },
                [&](std::size_t index) { pairs.push_back(index); });
    ASSERT_EQ(pairs, reference::PairsOf(text)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace tavelnor
