#include <array>
#include <cstdint>
#include <cstring>

#include "core/gateway/transfer_decoding.h"

namespace tavelnor {
namespace {

constexpr std::uint8_t kNotHex = 0xFF;

// Each hexadecimal digit's value, either case; kNotHex for every other byte.
constexpr auto kHexValues = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNotHex);
  for (std::uint8_t digit = 0; digit < 10; ++digit) values['0' + digit] = digit;
  for (std::uint8_t digit = 0; digit < 6; ++digit) {
    values['A' + digit] = 10 + digit;
    values['a' + digit] = 10 + digit;
  }
  return values;
}();

// Where the soft line break that an "=" at `at` begins ends, or npos when it begins none.
std::size_t SoftBreakEnd(TextView text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
  if (end == text.size()) return end;
  if (text[end] == '\n') return end + 1;
  if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
  return TextView::npos;
}

}  // namespace

DecodedBody DecodeQuotedPrintableBody(TextView encoded) {
  DecodedBody body;
  body.bytes.resize(encoded.size());
  char* out = body.bytes.data();
  const auto* in = reinterpret_cast<const unsigned char*>(encoded.data());
  const std::size_t size = encoded.size();
  std::size_t at = 0;
  while (at < size) {
    // The bytes up to the next "=" stand for themselves.
    const void* equals = std::memchr(in + at, '=', size - at);
    const std::size_t next =
        equals == nullptr
            ? size
            : static_cast<std::size_t>(static_cast<const unsigned char*>(equals) - in);
    std::memcpy(out, in + at, next - at);
    out += next - at;
    at = next;
    // Escapes one after another, as Korean text is encoded, without a search between them.
    while (at < size && in[at] == '=') {
      if (at + 2 < size) {
        const std::uint8_t high = kHexValues[in[at + 1]];
        const std::uint8_t low = kHexValues[in[at + 2]];
        if ((high | low) < 16) {
          *out++ = static_cast<char>(high << 4 | low);
          at += 3;
          continue;
        }
      }
      const std::size_t breakEnd = SoftBreakEnd(encoded, at);
      if (breakEnd != TextView::npos) {
        at = breakEnd;
        continue;
      }
      body.broken = true;
      *out++ = '=';
      ++at;
    }
  }
  body.bytes.resize(static_cast<std::size_t>(out - body.bytes.data()));
  return body;
}

}  // namespace tavelnor
