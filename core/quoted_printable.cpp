#include "core/quoted_printable.h"

namespace tavelnor {
namespace {

constexpr bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

constexpr int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

constexpr bool IsSoftLineBreak(char first, char second) { return first == '\r' && second == '\n'; }

}  // namespace

bool IsQuotedPrintable(TextView text) {
  if (ContainsDoubleByteCharacter(text)) return false;
  // An "=" with fewer than two characters after it is not examined.
  for (std::size_t at = text.find('='); at != TextView::npos; at = text.find('=', at + 1)) {
    if (at + 2 >= text.size()) break;
    const char first = text[at + 1];
    const char second = text[at + 2];
    const bool hexPair = IsUpperHexDigit(first) && IsUpperHexDigit(second);
    if (!hexPair && !IsSoftLineBreak(first, second)) return false;
  }
  return true;
}

Text DecodeQuotedPrintable(TextView text) {
  Text out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '=' && i + 2 < text.size()) {
      const char first = text[i + 1];
      const char second = text[i + 2];
      if (IsUpperHexDigit(first) && IsUpperHexDigit(second)) {
        out.push_back(static_cast<char>(HexValue(first) * 16 + HexValue(second)));
        i += 2;
        continue;
      }
      if (IsSoftLineBreak(first, second)) {
        i += 2;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace tavelnor
