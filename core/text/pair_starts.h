#pragma once
// Which bytes of a text start a pair, found 64 bytes at a time: each byte is one bit of a 64-bit
// integer, the first byte in the lowest bit. Stepping from pair to pair instead is a branch on
// every byte that mixed Hangul and ASCII text makes unpredictable.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/text/byte_word.h"
#include "core/text/text.h"

namespace tavelnor {

using ByteBits = std::uint64_t;

inline constexpr std::size_t ByteBitsSize = 64;

// One bit for each byte of the word, set where the byte is marked.
constexpr ByteBits BitsOfMarks(ByteWord marks) {
  // The product gathers the high bit of every byte into the top byte, in order.
  return ((marks >> 7) * 0x0102040810204080u) >> 56;
}

// One bit for each of the first ByteBitsSize bytes of `bytes`, set where `mark` marks the byte.
// `mark` takes a ByteWord and returns its marks.
template <typename Mark>
ByteBits MarkedBits(TextView bytes, Mark mark) {
  char padded[ByteBitsSize];
  ByteBits real = ~ByteBits{0};
  if (bytes.size() < ByteBitsSize) {
    std::fill_n(padded, ByteBitsSize, 0);
    bytes.copy(padded, bytes.size());
    real = (ByteBits{1} << bytes.size()) - 1;
    bytes = TextView(padded, ByteBitsSize);
  }
  ByteBits bits = 0;
  for (std::size_t word = 0; word < ByteBitsSize / ByteWordSize; ++word) {
    const ByteWord marks = mark(LoadByteWord(bytes.substr(word * ByteWordSize)));
    bits |= BitsOfMarks(marks) << (word * ByteWordSize);
  }
  return bits & real;
}

// Of the bytes set in `starters`, the bits of those that start a pair. A starter starts one
// unless it is the second byte of a pair, and the byte after a starter is its second byte,
// whatever that byte is. `firstIsSecond`: the first byte is the second of a pair begun before.
constexpr ByteBits PairStarts(ByteBits starters, bool firstIsSecond) {
  // In a run of starters the pairs start at the run's first byte and at every second byte after
  // it. Adding the bit of a run's first byte carries through the run and clears it, so adding
  // those of the runs that begin on an even byte leaves only the runs that begin on an odd one.
  constexpr ByteBits EvenBytes = 0x5555555555555555u;
  const ByteBits runStarts = starters & ~(starters << 1);
  const ByteBits evenRuns = starters & ~(starters + (runStarts & EvenBytes));
  const ByteBits pairs = (evenRuns & EvenBytes) | (starters & ~evenRuns & ~EvenBytes);
  // A second byte first moves the pairs of the run it begins by one byte. The bits of that run
  // are found from the starters alone, so that a walk from block to block waits only for the
  // last steps on the bit from the block before.
  const ByteBits firstRun = starters & ~(starters + 1);
  return pairs ^ (firstRun & (ByteBits{0} - firstIsSecond));
}

// True when the last byte of a block starts a pair, whose second byte is then the first of the
// next block.
constexpr bool LastStartsPair(ByteBits pairStarts) { return pairStarts >> (ByteBitsSize - 1); }

// The bits of the bytes that start pairs in the block of ByteBitsSize bytes of `text` from
// `start`, where the bytes that `mark` marks start pairs as PairStarts tells. A starter that is
// the last byte of the text starts no pair.
template <typename Mark>
ByteBits PairStartsInBlock(TextView text, std::size_t start, Mark mark, bool firstIsSecond) {
  const TextView block = text.substr(start, ByteBitsSize);
  const ByteBits pairs = PairStarts(MarkedBits(block, mark), firstIsSecond);
  if (start + ByteBitsSize < text.size()) return pairs;
  return pairs & ~(ByteBits{1} << (block.size() - 1));
}

// Calls visit(index) with the index of the first byte of every pair of `text`, in order.
template <typename Mark, typename Visit>
void ForEachPair(TextView text, Mark mark, Visit visit) {
  bool firstIsSecond = false;
  for (std::size_t start = 0; start < text.size(); start += ByteBitsSize) {
    ByteBits pairs = PairStartsInBlock(text, start, mark, firstIsSecond);
    firstIsSecond = LastStartsPair(pairs);
    for (; pairs != 0; pairs &= pairs - 1) visit(start + std::countr_zero(pairs));
  }
}

}  // namespace tavelnor
