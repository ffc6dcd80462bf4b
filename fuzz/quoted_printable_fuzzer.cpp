// Quoted Printable. IsQuotedPrintable gives what a plain search gives, and on every text
// it accepts DecodeQuotedPrintable gives what a plain walk gives. Any bytes encoded as
// "=XX" with soft line breaks between them pass the check and decode back to themselves.
#include <algorithm>

#include "core/quoted_printable.h"
#include "fuzz/fuzz_check.h"

namespace tavelnor {
namespace {

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

bool ReferenceIsQuotedPrintable(TextView text) {
  if (LengthInCharacters(text) != text.size()) return false;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (text[p] != '=' || p + 2 >= text.size()) continue;
    const bool hex = IsUpperHex(text[p + 1]) && IsUpperHex(text[p + 2]);
    if (!hex && text.substr(p + 1, 2) != "\r\n") return false;
  }
  return true;
}

Text ReferenceDecodeQuotedPrintable(TextView text) {
  Text out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size()) {
      if (IsUpperHex(text[i + 1]) && IsUpperHex(text[i + 2])) {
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

// Every byte as "=XX", a soft line break after every 19th.
Text EncodeEveryByte(TextView bytes) {
  constexpr char Digits[] = "0123456789ABCDEF";
  Text encoded;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    encoded += '=';
    encoded += Digits[ByteAt(bytes, i) >> 4];
    encoded += Digits[ByteAt(bytes, i) & 0xF];
    if (i % 19 == 18) encoded += "=\r\n";
  }
  return encoded;
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  const TextView input = AsText(data, size);

  const bool accepted = IsQuotedPrintable(input);
  Check(accepted == ReferenceIsQuotedPrintable(input), "the check follows a plain search");
  if (accepted) {
    Check(DecodeQuotedPrintable(input) == ReferenceDecodeQuotedPrintable(input),
          "decoding follows a plain walk");
  }

  const Text encoded = EncodeEveryByte(input);
  Check(IsQuotedPrintable(encoded) && DecodeQuotedPrintable(encoded) == input,
        "encoded bytes pass the check and decode back");
  return 0;
}
