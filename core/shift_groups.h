#pragma once
// The walk that ISO-2022-KR encoding and decoding share: a text taken a group of bytes at a
// time in a shift state, sixteen bytes in an SSE2 register where the machine has one (every
// x86-64 does), else eight in a ByteWord. Each group is stored whole, already converted for the
// present state, and the output keeps the bytes before the first one that ends the state;
// there the state changes and the next group starts. The compiler vectorises no loop that stops
// at the first byte of a kind; this one stops once a group.
#include <algorithm>
#include <bit>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#else
#include "core/byte_word.h"
#include "core/pair_starts.h"
#endif

#include "core/text.h"

namespace tavelnor::shift_groups {

#if defined(__SSE2__)
inline constexpr std::size_t GroupSize = 16;
using Group = __m128i;

inline Group Load(const char* in) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)); }
inline void Store(char* out, Group group) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), group);
}
// One bit for each byte, the first byte in the lowest bit.
inline unsigned HighBits(Group group) { return static_cast<unsigned>(_mm_movemask_epi8(group)); }
inline unsigned EqualBits(Group group, char byte) {
  return HighBits(_mm_cmpeq_epi8(group, _mm_set1_epi8(byte)));
}
inline Group WithoutHighBits(Group group) { return _mm_and_si128(group, _mm_set1_epi8(0x7F)); }
// The graphic bytes 0x21-0x7E with their high bit set, the other bytes as they are.
inline Group GraphicsRaised(Group group) {
  const __m128i graphic = _mm_and_si128(_mm_cmpgt_epi8(group, _mm_set1_epi8(0x20)),
                                        _mm_cmplt_epi8(group, _mm_set1_epi8(0x7F)));
  return _mm_or_si128(group, _mm_and_si128(graphic, _mm_set1_epi8(static_cast<char>(0x80))));
}
#else
inline constexpr std::size_t GroupSize = ByteWordSize;
using Group = ByteWord;

inline Group Load(const char* in) { return LoadByteWord(TextView(in, GroupSize)); }
inline void Store(char* out, Group group) { StoreByteWord(out, group); }
inline unsigned HighBits(Group group) {
  return static_cast<unsigned>(BitsOfMarks(group & tavelnor::HighBits));
}
inline unsigned EqualBits(Group group, char byte) {
  return static_cast<unsigned>(BitsOfMarks(BytesEqualTo(group, static_cast<unsigned char>(byte))));
}
inline Group WithoutHighBits(Group group) { return group & LowBits; }
inline Group GraphicsRaised(Group group) { return group | BytesInRange(group, 0x21, 0x7E); }
#endif

inline constexpr unsigned AllBytes = (1u << GroupSize) - 1;

// What a group becomes in a state: the bytes to store, and the bits of the bytes that end it.
struct Converted {
  Group bytes;
  unsigned endsOfState;
};

// Converts `text` from `shifted` on into `out`, which has room for the most the text can give
// plus GroupSize bytes. convert(group, shifted) gives a Converted; changeState(out, shifted)
// writes what a change of state puts in the output (returns the count) and returns through
// `skipped` how many input bytes the change takes (the shift byte of ISO-2022-KR input).
// Returns the count written; `shifted` ends in the state at the end of the text.
template <typename Convert, typename ChangeState>
std::size_t ConvertGroups(TextView text, bool& shifted, char* out, Convert convert,
                          ChangeState changeState) {
  char last[GroupSize];
  std::size_t length = 0;
  std::size_t index = 0;
  while (index < text.size()) {
    const std::size_t available = text.size() - index;
    const char* in = text.data() + index;
    if (available < GroupSize) {
      // The text's last bytes, padded; the padding is never kept.
      std::fill_n(last, GroupSize, 0);
      std::copy_n(in, available, last);
      in = last;
    }
    const Converted group = convert(Load(in), shifted);
    Store(out + length, group.bytes);
    const auto firstEnd = static_cast<std::size_t>(std::countr_zero(group.endsOfState | ~AllBytes));
    const std::size_t kept = std::min(firstEnd, available);
    index += kept;
    length += kept;
    if (kept < std::min(available, GroupSize)) {
      std::size_t skipped = 0;
      length += changeState(out + length, shifted, skipped);
      index += skipped;
      shifted = !shifted;
    }
  }
  return length;
}

}  // namespace tavelnor::shift_groups
