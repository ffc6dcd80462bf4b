// Quoted Printable, checked and decoded in one pass in the text's own bytes: it refuses the
// texts a plain search refuses, and on every text the search accepts it gives what a plain walk
// gives. Any bytes encoded as "=XX" with soft line breaks between them pass and decode back to
// themselves.
#include <optional>

#include "core/quoted_printable.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/quoted_printable_reference.h"

namespace tavelnor {
namespace {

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

  const std::optional<Text> decoded = DecodeQuotedPrintable(Text(input));
  Check(decoded.has_value() == reference::IsQuotedPrintable(input),
        "the check follows a plain search");
  if (decoded) {
    Check(*decoded == reference::DecodeQuotedPrintable(input), "decoding follows a plain walk");
  }

  const Text encoded = EncodeEveryByte(input);
  Check(DecodeQuotedPrintable(encoded) == std::optional<Text>(Text(input)),
        "encoded bytes pass the check and decode back");
  return 0;
}
