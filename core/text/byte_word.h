#pragma once
// Eight bytes of a text held in one 64-bit integer, the first byte in the lowest bits, so that
// a converter can test eight bytes at once with plain integer arithmetic: the compiler
// vectorises no loop that stops at the first byte of a kind. A byte is marked by its high bit,
// and no test here carries from one byte into the next.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/text/text.h"

namespace tavelnor {

using ByteWord = std::uint64_t;

inline constexpr std::size_t ByteWordSize = sizeof(ByteWord);

constexpr ByteWord EveryByte(unsigned char byte) { return 0x0101010101010101u * byte; }

inline constexpr ByteWord HighBits = EveryByte(0x80);
inline constexpr ByteWord LowBits = EveryByte(0x7F);

// Swaps between the machine's byte order and text order; nothing to do on a little-endian one.
constexpr ByteWord InTextOrder(ByteWord word) {
  if constexpr (std::endian::native == std::endian::little) return word;
  ByteWord swapped = 0;
  for (std::size_t index = 0; index < ByteWordSize; ++index) {
    swapped = swapped << 8 | ((word >> (8 * index)) & 0xFF);
  }
  return swapped;
}

// The first ByteWordSize bytes of `bytes`, or all of them and zeros after when it is shorter.
inline ByteWord LoadByteWord(TextView bytes) {
  if (bytes.size() < ByteWordSize) {
    char padded[ByteWordSize] = {};
    bytes.copy(padded, bytes.size());
    return LoadByteWord(TextView(padded, ByteWordSize));
  }
  ByteWord word;
  std::memcpy(&word, bytes.data(), ByteWordSize);
  return InTextOrder(word);
}

// Writes all ByteWordSize bytes of `word` at `out`.
inline void StoreByteWord(char* out, ByteWord word) {
  word = InTextOrder(word);
  std::memcpy(out, &word, ByteWordSize);
}

// Marks each byte that is not 0.
constexpr ByteWord NonZeroBytes(ByteWord word) {
  return (((word & LowBits) + LowBits) | word) & HighBits;
}

// Marks each byte from `first` to `last`; both lie on the same side of 0x80.
constexpr ByteWord BytesInRange(ByteWord word, unsigned char first, unsigned char last) {
  // On the seven low bits, adding 0x80 - first reaches the high bit from `first` up, and
  // adding 0x7F - last from just above `last` up.
  const ByteWord low = word & LowBits;
  const ByteWord inRange = (low + EveryByte(0x80 - (first & 0x7F))) &
                           ~(low + EveryByte(0x7F - (last & 0x7F))) & HighBits;
  return inRange & (first >= 0x80 ? word : ~word);
}

// Marks each byte equal to `byte`.
constexpr ByteWord BytesEqualTo(ByteWord word, unsigned char byte) {
  return BytesInRange(word, byte, byte);
}

// The index of the first marked byte, or ByteWordSize when none is marked.
constexpr std::size_t FirstMarkedByte(ByteWord marks) {
  return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

}  // namespace tavelnor
