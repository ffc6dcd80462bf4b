#include "core/settings/number_reader.h"

#include <charconv>
#include <cstdint>

namespace tavelnor {
namespace {

constexpr bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

int HexDigitValue(char byte) {
  if (IsDigit(byte)) return byte - '0';
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  return -1;
}

double ReadHexadecimal(TextView digits) {
  std::uint32_t value = 0;
  std::size_t count = 0;
  for (; count < digits.size() && HexDigitValue(digits[count]) >= 0; ++count) {
    if (count == 8) return 0;
    value = value * 16 + static_cast<std::uint32_t>(HexDigitValue(digits[count]));
  }
  if (count <= 4) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return static_cast<std::int32_t>(value);
}

double ReadDecimal(TextView text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::size_t end = 0;
  while (end < text.size() && IsDigit(text[end])) ++end;
  std::size_t digits = end;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fractionStart = ++end;
    while (end < text.size() && IsDigit(text[end])) ++end;
    digits += end - fractionStart;
  }
  if (digits == 0) return 0;
  double value = 0;
  std::from_chars(text.data(), text.data() + end, value);
  // A negative zero would be written back as "-0".
  return negative && value != 0 ? -value : value;
}

}  // namespace

double ReadNumber(TextView text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
    return ReadHexadecimal(text.substr(2));
  }
  return ReadDecimal(text);
}

}  // namespace tavelnor
