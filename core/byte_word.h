#pragma once
// Eight bytes of a text held in one 64-bit integer, so that a converter can look for the end of
// a run of bytes eight at a time: the compiler vectorises no loop that stops at the first byte
// of a kind, and integer arithmetic is portable. A byte is marked by its high bit; no test below
// carries from one byte into the next, so the order of the bytes in the word matters only to
// FirstMarkedByte.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/text.h"

namespace tavelnor {

using ByteWord = std::uint64_t;

inline constexpr std::size_t ByteWordSize = sizeof(ByteWord);

constexpr ByteWord EveryByte(unsigned char byte) { return 0x0101010101010101u * byte; }

inline constexpr ByteWord HighBits = EveryByte(0x80);
inline constexpr ByteWord LowBits = EveryByte(0x7F);

// The first ByteWordSize bytes of `bytes`, or all of them and zeros after when it is shorter.
inline ByteWord LoadByteWord(TextView bytes) {
  if (bytes.size() < ByteWordSize) {
    char padded[ByteWordSize] = {};
    bytes.copy(padded, bytes.size());
    return LoadByteWord(TextView(padded, ByteWordSize));
  }
  ByteWord word;
  std::memcpy(&word, bytes.data(), ByteWordSize);
  return word;
}

// Writes all ByteWordSize bytes of `word` at `out`.
inline void StoreByteWord(char* out, ByteWord word) { std::memcpy(out, &word, ByteWordSize); }

// Marks each byte that is not 0.
constexpr ByteWord NonZeroBytes(ByteWord word) {
  return (((word & LowBits) + LowBits) | word) & HighBits;
}

// The index of the first marked byte, or ByteWordSize when none is marked.
constexpr std::size_t FirstMarkedByte(ByteWord marks) {
  const int bits =
      std::endian::native == std::endian::little ? std::countr_zero(marks) : std::countl_zero(marks);
  return static_cast<std::size_t>(bits) / 8;
}

}  // namespace tavelnor
