// The streaming KS Code <-> Shift-KS forms where a piece ends: the input after about a megabyte
// of ASCII or of pairs, so that the end of the first piece falls among its bytes or just
// before them. The pieces fail where the in-place form fails, and otherwise join to its text and
// end on character boundaries (streamed_pieces.h); the KS Code pieces also convert to UTF-8
// each on its own as the whole does, which is how the filter writes Shift-KS as UTF-8.
#include "core/unicode/ks_to_utf8.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/streamed_pieces.h"

namespace tavelnor {
namespace {

// `unit` repeated to `size` bytes or the last multiple of its size below, then `input`.
Text AfterFiller(TextView unit, std::size_t size, TextView input) {
  Text text(unit);
  while (text.size() < size) text += text;
  text.resize(size - size % unit.size());
  text.append(input);
  return text;
}

Text Utf8Of(TextView ks) {
  Text utf8;
  ConvertKsToUtf8(ks, [&](TextView piece) { utf8.append(piece); });
  return utf8;
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  if (size < 1) return 0;
  const TextView input = AsText(data + 1, size - 1);
  // The first byte says which filler, and how much less than a megabyte (up to 512 bytes).
  const bool ascii = data[0] % 2 == 0;
  const std::size_t fillerSize = (std::size_t{1} << 20) - (data[0] / 2) * std::size_t{4};
  const std::size_t characterSize = ascii ? 1 : 2;

  const Text ks = AfterFiller(ascii ? "ab" : "\xB0\xA1", fillerSize, input);
  CheckPieces(KsToShiftKs, ks, ks.size() - input.size(), characterSize);

  const Text shiftKs = AfterFiller(ascii ? "ab" : "\x88\x9F", fillerSize, input);
  const std::optional<Text> whole =
      CheckPieces(ShiftKsToKs, shiftKs, shiftKs.size() - input.size(), characterSize);
  if (whole) {
    Text piecewise;
    ConvertShiftKsToKs(shiftKs, [&](TextView piece) { piecewise.append(Utf8Of(piece)); });
    Check(piecewise == Utf8Of(*whole), "each KS piece converts to UTF-8 as in the whole");
  }
  return 0;
}
