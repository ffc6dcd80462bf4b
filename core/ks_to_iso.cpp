#include "core/ks_to_iso.h"

#include <algorithm>

#include "core/byte_word.h"
#include "core/iso_designator.h"

namespace tavelnor {

namespace {

// Marks the bytes that end the current state: outside a section a Korean byte (0x80 or more),
// inside one any other byte but space.
constexpr ByteWord EndsOfState(ByteWord word, bool shifted) {
  const ByteWord korean = word & HighBits;
  return shifted ? ~korean & NonZeroBytes(word ^ EveryByte(' ')) : korean;
}

}  // namespace

Text ConvertKsToIso(TextView text) {
  // The text is taken a word at a time. Clearing the high bits encodes every byte of either
  // state, so each word is stored whole, and the output keeps the bytes before the first one
  // that ends the state; there the shift is written and the next word starts. A block of the
  // text is encoded into a buffer with room for the most it can give (two bytes for each byte;
  // the last word stored may reach a word further) and appended whole.
  constexpr std::size_t BlockSize = 4096;
  char encoded[2 * BlockSize + ByteWordSize];
  Text result;
  result.reserve(IsoDesignator.size() + CrLf.size() + text.size() + text.size() / 8);
  result.append(IsoDesignator).append(CrLf);
  bool shifted = false;
  std::size_t index = 0;
  while (index < text.size()) {
    const std::size_t blockEnd = std::min(index + BlockSize, text.size());
    std::size_t length = 0;
    while (index < blockEnd) {
      const TextView bytes = text.substr(index, ByteWordSize);
      const ByteWord word = LoadByteWord(bytes);
      StoreByteWord(encoded + length, word & LowBits);
      const std::size_t kept = std::min(FirstMarkedByte(EndsOfState(word, shifted)), bytes.size());
      index += kept;
      length += kept;
      if (kept < bytes.size()) {
        encoded[length++] = shifted ? ShiftIn : ShiftOut;
        shifted = !shifted;
      }
    }
    result.append(encoded, length);
  }
  return result;
}

}  // namespace tavelnor
