// RemoveLineBreaks on short texts gives what removing CR LF pairs one at a time gives, each
// search starting again from the beginning of the text: on the input, and on the input with
// most of its bytes turned into CR and LF, where pairs that a removal forms abound. Both forms
// agree with it: the one that writes a new text a block at a time and the one that works in
// the text's own bytes; on the input repeated past several blocks, too long for the quadratic
// rule, the two forms agree with each other, so that a pair split by a block boundary is found.
// The removal over pieces, written as it goes, short ones and long ones, gives the same result.
#include "core/gateway/remove_line_breaks.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/remove_line_breaks_reference.h"

namespace tavelnor {
namespace {

constexpr std::size_t LongestInput = 512;  // the reference is quadratic
constexpr std::size_t RepeatedSize = 40000;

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
    const Text joined = reference::RemoveLineBreaks(text);
    fuzz::Check(RemoveLineBreaks(TextView(text)) == joined,
                "the result is that of repeated removal from the start");
    fuzz::Check(RemoveLineBreaks(Text(text)) == joined, "so is the result in the text's own bytes");
    // In pieces cut where the first byte says, each written as it is joined.
    const std::size_t cut = 1 + (text.empty() ? 0 : ByteAt(text, 0) % 13);
    Text pieces;
    const TextSink write = [&](TextView piece) { pieces.append(piece); };
    LineBreakRemover remover(write);
    for (std::size_t start = 0; start < text.size(); start += cut) {
      remover.Take(TextView(text).substr(start, cut));
    }
    remover.Finish();
    fuzz::Check(pieces == joined, "pieces joined as they come give the same result");
    if (text.empty()) continue;
    Text repeated;
    while (repeated.size() < RepeatedSize) repeated += text;
    const Text joinedInPlace = RemoveLineBreaks(Text(repeated));
    fuzz::Check(RemoveLineBreaks(TextView(repeated)) == joinedInPlace,
                "a text made a block at a time is the one made in the text's own bytes");
    // Pieces long enough to be joined in vectors, cut anywhere against their blocks.
    Text longPieces;
    const TextSink writeLong = [&](TextView piece) { longPieces.append(piece); };
    LineBreakRemover longRemover(writeLong);
    for (std::size_t start = 0; start < repeated.size(); start += 1000 + cut) {
      longRemover.Take(TextView(repeated).substr(start, 1000 + cut));
    }
    longRemover.Finish();
    fuzz::Check(longPieces == joinedInPlace, "so is the text joined in long pieces");
  }
  return 0;
}
