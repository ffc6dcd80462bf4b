#include "core/quoted_printable.h"

#include <array>
#include <bit>
#include <cstring>

#include "core/growing_text.h"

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

// Bytes past the output of a block that the decoding may write: a whole store of sixteen bytes
// of which it keeps fewer, and the two bytes of an escape that begins in the block.
constexpr std::size_t Overhang = 16 + 2;

// Decodes `text` from `in` while `in` is before `end`, writing at `out`, and moves `in` past what
// it read: an escape that begins before `end` is taken whole. Gives the count of bytes written,
// or nothing when the text is not Quoted-Printable. `inPlace`: `out` is the text's own first
// byte, so that the output is written behind the input; otherwise `out` has room for
// end - in + Overhang bytes.
std::optional<std::size_t> Decode(TextView text, std::size_t& in, std::size_t end, char* out,
                                  bool inPlace) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  std::size_t written = 0;
  while (in < end) {
#if defined(__SSE2__)
    // Sixteen bytes without "=" or a byte of 0x80 or more stay as they are. They are stored
    // whole; in the text's own bytes only once the bytes the store reaches past them are read,
    // which the gap the decoding opens soon allows, and until then they are copied one by one
    // below.
    if (in + 16 <= size) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + in));
      const __m128i equals = _mm_cmpeq_epi8(block, _mm_set1_epi8('='));
      const auto marks = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(equals, block)));
      const std::size_t plain = marks == 0 ? 16 : std::countr_zero(marks);
      if (!inPlace || written + 16 <= in + plain) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + written), block);
        in += plain;
        written += plain;
        if (plain == 16) continue;
      }
    }
#endif
    // A run of escapes, as Korean text gives, is decoded in one go.
    while (in < end && bytes[in] == '=') {
      // An "=" with fewer than two characters after it is not examined; they stay.
      if (in + 2 >= size) {
        std::memmove(out + written, bytes + in, size - in);
        written += size - in;
        in = size;
        return written;
      }
      const unsigned high = HexValues[static_cast<unsigned char>(bytes[in + 1])];
      const unsigned low = HexValues[static_cast<unsigned char>(bytes[in + 2])];
      if ((high | low) < 16) {
        out[written++] = static_cast<char>(high << 4 | low);
      } else if (bytes[in + 1] != '\r' || bytes[in + 2] != '\n') {
        return std::nullopt;
      }
      in += 3;
    }
    if (in >= end) break;
    const auto byte = static_cast<unsigned char>(bytes[in]);
    // A lead byte but the last starts a double-byte character; other high bytes stay.
    if (IsLeadByte(byte) && in + 1 < size) return std::nullopt;
    out[written++] = bytes[in++];
  }
  return written;
}

}  // namespace

std::optional<Text> DecodeQuotedPrintable(TextView text) {
  // Never longer than the text, and made a block at a time.
  GrowingText out(text.size());
  for (std::size_t in = 0; in < text.size();) {
    const std::size_t end = std::min(text.size(), in + GrowingTextBlock);
    const std::optional<std::size_t> written =
        Decode(text, in, end, out.Room(end - in + Overhang), false);
    if (!written) return std::nullopt;
    out.Grow(*written);
  }
  return out.Take();
}

std::optional<Text> DecodeQuotedPrintable(Text&& text) {
  std::size_t in = 0;
  const std::optional<std::size_t> written = Decode(text, in, text.size(), text.data(), true);
  if (!written) return std::nullopt;
  text.resize(*written);
  return std::move(text);
}

}  // namespace tavelnor
