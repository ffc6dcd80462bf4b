// Eudora and 7bit, the converters that keep the length of a text and have two forms, one that
// writes a new text a block at a time and one that works in the text's own bytes: each form
// gives what the plain byte-by-byte rule gives, 7bit under both answers to its question and
// also on the input with its eighth bits cleared, where every text is restored rather than
// refused. A first byte of 1 repeats the rest past several blocks of the new text, so that
// block boundaries fall everywhere. The forms that give their text in pieces join to the same.
#include "core/gateway/eudora.h"
#include "core/gateway/seven_bit.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/gateway_bytes_reference.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

constexpr std::size_t RepeatedSize = 40000;

Text InputOf(TextView data) {
  if (data.empty() || data[0] != 1 || data.size() == 1) return Text(data);
  Text repeated;
  while (repeated.size() < RepeatedSize) repeated.append(data.substr(1));
  return repeated;
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  const Text input = InputOf(fuzz::AsText(data, size));
  const Text eudora = reference::ConvertEudora(input);
  fuzz::Check(ConvertEudora(TextView(input)) == eudora, "Eudora follows the table byte by byte");
  fuzz::Check(ConvertEudora(Text(input)) == eudora, "so does Eudora in the text's own bytes");
  Text eudoraPieces;
  ConvertEudora(TextView(input), [&](TextView piece) {
    eudoraPieces.append(piece);
    return true;
  });
  fuzz::Check(eudoraPieces == eudora, "so do Eudora's pieces");
  Text sevenBit(input);
  for (char& c : sevenBit) c = static_cast<char>(c & 0x7F);
  for (const bool assumeHangulOnly : {true, false}) {
    for (const Text& text : {input, sevenBit}) {
      const Text restored = reference::RestoreSevenBit(text, assumeHangulOnly);
      RecordingConversionPrompts prompts(assumeHangulOnly);
      fuzz::Check(RestoreSevenBit(TextView(text), prompts) == restored,
                  "7bit follows the runs byte by byte");
      fuzz::Check(RestoreSevenBit(Text(text), prompts) == restored,
                  "so does 7bit in the text's own bytes");
      Text pieces;
      const bool sevenBit = RestoreSevenBit(TextView(text), assumeHangulOnly, [&](TextView piece) {
        pieces.append(piece);
        return true;
      });
      // An empty text is restored to itself; the road turns it away as empty.
      fuzz::Check(sevenBit == (!restored.empty() || text.empty()),
                  "7bit's pieces are refused where the whole text is");
      fuzz::Check(!sevenBit || pieces == restored, "so do 7bit's pieces");
    }
  }
  return 0;
}
