// RemoveLineBreaks on short texts gives what removing CR LF pairs one at a time gives, each
// search starting again from the beginning of the text: on the input, and on the input with
// most of its bytes turned into CR and LF, where pairs that a removal forms abound.
#include "core/remove_line_breaks.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/remove_line_breaks_reference.h"

namespace tavelnor {
namespace {

constexpr std::size_t LongestInput = 512;  // the reference is quadratic

Text MostlyLineEnds(TextView bytes) {
  Text out(bytes);
  for (char& c : out) {
    const unsigned byte = static_cast<unsigned char>(c);
    if (byte % 4 < 2) c = byte % 4 == 0 ? '\r' : '\n';
  }
  return out;
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  if (size > LongestInput) return 0;
  const TextView input = fuzz::AsText(data, size);
  for (const Text& text : {Text(input), MostlyLineEnds(input)}) {
    fuzz::Check(RemoveLineBreaks(text) == reference::RemoveLineBreaks(text),
                "the result is that of repeated removal from the start");
  }
  return 0;
}
