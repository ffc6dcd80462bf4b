// Eudora and 7bit, the converters that rewrite a text in its own bytes from a table: each gives
// what its plain byte-by-byte rule gives, 7bit under both answers to its question and also on
// the input with its eighth bits cleared, where every text is restored rather than refused.
#include "core/eudora.h"
#include "core/seven_bit.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/gateway_bytes_reference.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  const TextView input = fuzz::AsText(data, size);
  fuzz::Check(ConvertEudora(Text(input)) == reference::ConvertEudora(input),
              "Eudora follows the table byte by byte");
  Text sevenBit(input);
  for (char& c : sevenBit) c = static_cast<char>(c & 0x7F);
  for (const bool assumeHangulOnly : {true, false}) {
    for (const Text& text : {Text(input), sevenBit}) {
      RecordingConversionPrompts prompts(assumeHangulOnly);
      fuzz::Check(RestoreSevenBit(text, prompts) ==
                      reference::RestoreSevenBit(text, assumeHangulOnly),
                  "7bit follows the runs byte by byte");
    }
  }
  return 0;
}
