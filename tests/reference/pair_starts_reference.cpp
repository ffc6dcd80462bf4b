/*
 * Finds pair starts in a bit block or a text by remembering whether the current position is
 * already a second byte.
 */
#include "tests/reference/pair_starts_reference.h"

namespace tavelnor::reference {

ByteBits PairStarts(ByteBits starters, bool firstIsSecond) {
  ByteBits starts = 0;
  bool second = firstIsSecond;
  for (std::size_t bit = 0; bit < ByteBitsSize; ++bit) {
    // Starters 0111 with no carried second byte give 0101.
    const bool startsHere = !second && ((starters >> bit) & 1);
    if (startsHere) starts |= ByteBits{1} << bit;
    second = startsHere;
  }
  return starts;
}

std::vector<std::size_t> PairsOf(TextView text) {
  std::vector<std::size_t> pairs;
  for (std::size_t index = 0; index + 1 < text.size(); ++index) {
    // Skips the second byte.
    if (ByteAt(text, index) >= 0x80) pairs.push_back(index++);
  }
  return pairs;
}

}  // namespace tavelnor::reference
