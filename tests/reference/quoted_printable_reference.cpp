/*
 * Checks and decodes "=" escapes: two upper-case hex digits give a byte, and CR LF after "=" joins
 * two lines.
 */
#include "tests/reference/quoted_printable_reference.h"

namespace tavelnor::reference {
namespace {

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

}  // namespace

bool IsQuotedPrintable(TextView text) {
  // Fewer characters than bytes means a double-byte character is present.
  if (LengthInCharacters(text) != text.size()) return false;
  for (std::size_t p = 0; p < text.size(); ++p) {
    // An "=" with fewer than two bytes after it is accepted, and decoding copies it.
    if (text[p] != '=' || p + 2 >= text.size()) continue;
    const bool hex = IsUpperHex(text[p + 1]) && IsUpperHex(text[p + 2]);
    if (!hex && text.substr(p + 1, 2) != "\r\n") return false;
  }
  return true;
}

Text DecodeQuotedPrintable(TextView text) {
  Text out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size()) {
      if (IsUpperHex(text[i + 1]) && IsUpperHex(text[i + 2])) {
        // "=B0" gives 11 * 16 + 0 = 0xB0.
        out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
        i += 2;
        continue;
      }
      if (text.substr(i + 1, 2) == "\r\n") {
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace tavelnor::reference
