#include "core/quoted_printable.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavelnor {
namespace {

constexpr unsigned char NotHex = 0xFF;

// The value of each upper-case hexadecimal digit; NotHex for every other byte.
constexpr auto HexValues = [] {
  std::array<unsigned char, 256> values{};
  values.fill(NotHex);
  for (unsigned digit = 0; digit < 10; ++digit) values['0' + digit] = digit;
  for (unsigned digit = 0; digit < 6; ++digit) values['A' + digit] = 10 + digit;
  return values;
}();

}  // namespace

std::optional<Text> DecodeQuotedPrintable(Text text) {
  // The output never runs ahead of the input, so it is written over the text itself.
  char* const bytes = text.data();
  const std::size_t size = text.size();
  std::size_t out = 0;
  std::size_t in = 0;
  while (in < size) {
#if defined(__SSE2__)
    // Sixteen bytes without "=" or a byte of 0x80 or more stay as they are. They are stored
    // whole once the bytes the store reaches past them are read, which the gap the decoding
    // opens soon allows; until then they are copied one by one below.
    if (in + 16 <= size) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + in));
      const __m128i equals = _mm_cmpeq_epi8(block, _mm_set1_epi8('='));
      const auto marks = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(equals, block)));
      const std::size_t plain = marks == 0 ? 16 : std::countr_zero(marks);
      if (out + 16 <= in + plain) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + out), block);
        in += plain;
        out += plain;
        if (plain == 16) continue;
      }
    }
#endif
    // A run of escapes, as Korean text gives, is decoded in one go.
    while (bytes[in] == '=') {
      // An "=" with fewer than two characters after it is not examined; they stay.
      if (in + 2 >= size) {
        std::memmove(bytes + out, bytes + in, size - in);
        out += size - in;
        in = size;
        break;
      }
      const unsigned high = HexValues[static_cast<unsigned char>(bytes[in + 1])];
      const unsigned low = HexValues[static_cast<unsigned char>(bytes[in + 2])];
      if ((high | low) < 16) {
        bytes[out++] = static_cast<char>(high << 4 | low);
      } else if (bytes[in + 1] != '\r' || bytes[in + 2] != '\n') {
        return std::nullopt;
      }
      in += 3;
      if (in == size) break;
    }
    if (in == size) break;
    const auto byte = static_cast<unsigned char>(bytes[in]);
    // A lead byte but the last starts a double-byte character; other high bytes stay.
    if (IsLeadByte(byte) && in + 1 < size) return std::nullopt;
    bytes[out++] = bytes[in++];
  }
  text.resize(out);
  return text;
}

}  // namespace tavelnor
