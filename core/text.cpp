#include "core/text.h"

namespace tavelnor {

std::size_t LengthInCharacters(TextView text) {
  std::size_t count = 0;
  ForEachCharacter(text, [&](std::size_t, std::size_t) { ++count; });
  return count;
}

bool ContainsDoubleByteCharacter(TextView text) {
  // A lead byte anywhere but at the end starts a double-byte character or is the second byte of
  // one, so no walk of the character view is needed. Each block is tested whole, without
  // stopping at the first lead byte, so that the compiler vectorises the test.
  constexpr std::size_t BlockSize = 4096;
  const TextView beforeLast = text.substr(0, text.empty() ? 0 : text.size() - 1);
  for (std::size_t start = 0; start < beforeLast.size(); start += BlockSize) {
    unsigned char leads = 0;
    for (const char byte : beforeLast.substr(start, BlockSize)) {
      leads |= static_cast<unsigned char>(IsLeadByte(static_cast<unsigned char>(byte)));
    }
    if (leads != 0) return true;
  }
  return false;
}

bool HoldsEightBitByte(TextView text) {
  // Tested whole, without stopping at the first, so that the compiler vectorises it.
  unsigned char bits = 0;
  for (const char byte : text) bits |= static_cast<unsigned char>(byte);
  return (bits & 0x80) != 0;
}

}  // namespace tavelnor
