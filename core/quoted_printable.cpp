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

constexpr bool IsSpecial(unsigned char byte) { return byte == '=' || byte >= 0x80; }

// The first byte from `index` on that is "=" or 0x80 or more, or `size`: the bytes before it
// stay as they are.
std::size_t NextSpecial(const char* bytes, std::size_t index, std::size_t size) {
#if defined(__SSE2__)
  const __m128i equals = _mm_set1_epi8('=');
  for (; index + 16 <= size; index += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + index));
    // The high bit of a byte of 0x80 or more is its own mark.
    const int marks = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, equals), block));
    if (marks != 0) return index + static_cast<std::size_t>(std::countr_zero(unsigned(marks)));
  }
#endif
  while (index < size && !IsSpecial(static_cast<unsigned char>(bytes[index]))) ++index;
  return index;
}

}  // namespace

std::optional<Text> DecodeQuotedPrintable(Text text) {
  // The output never runs ahead of the input, so it is written over the text itself.
  char* const bytes = text.data();
  const std::size_t size = text.size();
  std::size_t out = 0;
  std::size_t in = 0;
  for (;;) {
    const std::size_t special = NextSpecial(bytes, in, size);
    if (out != in) std::memmove(bytes + out, bytes + in, special - in);
    out += special - in;
    in = special;
    if (in == size) break;
    const auto byte = static_cast<unsigned char>(bytes[in]);
    if (byte != '=') {
      // A lead byte but the last starts a double-byte character; other high bytes stay.
      if (IsLeadByte(byte) && in + 1 < size) return std::nullopt;
      bytes[out++] = bytes[in++];
      continue;
    }
    // An "=" with fewer than two characters after it is not examined; they stay.
    if (in + 2 >= size) {
      std::memmove(bytes + out, bytes + in, size - in);
      out += size - in;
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
  }
  text.resize(out);
  return text;
}

}  // namespace tavelnor
