// Quoted Printable. IsQuotedPrintable gives what a plain search gives, and on every text
// it accepts DecodeQuotedPrintable gives what a plain walk gives. Any bytes encoded as
// "=XX" with soft line breaks between them pass the check and decode back to themselves.
#include <algorithm>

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

  const bool accepted = IsQuotedPrintable(input);
  Check(accepted == reference::IsQuotedPrintable(input), "the check follows a plain search");
  if (accepted) {
    Check(DecodeQuotedPrintable(input) == reference::DecodeQuotedPrintable(input),
          "decoding follows a plain walk");
  }

  const Text encoded = EncodeEveryByte(input);
  Check(IsQuotedPrintable(encoded) && DecodeQuotedPrintable(encoded) == input,
        "encoded bytes pass the check and decode back");
  return 0;
}
