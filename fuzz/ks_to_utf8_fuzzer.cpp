// KS Code to UTF-8. The pieces the fast converter gives (a table of ready bytes, ASCII copied
// sixteen at a time) join to what the plain walk gives, with the same count and first offset
// of the units that became U+FFFD: on the input, on the input with most bytes moved into the
// KS pair range, where long runs of pairs cross the blocks the text is read in, and on the
// input with most bytes moved among those of CP949's extension pairs. A text cut
// after two ASCII bytes, as the streaming converters cut their pieces, converts piece by piece
// to what it converts to whole.
#include <algorithm>

#include "core/unicode/ks_to_utf8.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/ks_to_utf8_reference.h"

namespace tavelnor {
namespace {

Text MostlyPairs(TextView bytes) {
  Text out(bytes);
  for (char& c : out) {
    const unsigned byte = static_cast<unsigned char>(c);
    if (byte % 8 != 0) c = static_cast<char>(0xA1 + byte % 94);
  }
  return out;
}

// Most bytes made lead or trail bytes of CP949 extension pairs and KS pairs.
Text MostlyCp949(TextView bytes) {
  Text out(bytes);
  for (char& c : out) {
    const unsigned byte = static_cast<unsigned char>(c);
    if (byte % 4 == 1) {
      c = static_cast<char>(0x41 + byte % 26);
    } else if (byte % 8 != 0) {
      c = static_cast<char>(0x81 + byte % 126);
    }
  }
  return out;
}

// The first offset from `from` on that follows two bytes below 0x80, or the text's end.
std::size_t CutAfterTwoAscii(TextView text, std::size_t from) {
  for (std::size_t at = std::max<std::size_t>(from, 2); at < text.size(); ++at) {
    if (ByteAt(text, at - 1) < 0x80 && ByteAt(text, at - 2) < 0x80) return at;
  }
  return text.size();
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  const TextView input = fuzz::AsText(data, size);
  for (const Text& text : {Text(input), MostlyPairs(input), MostlyCp949(input)}) {
    Text joined;
    const Utf8Counts counts = ConvertKsToUtf8(text, [&](TextView piece) { joined.append(piece); });
    const reference::Utf8Conversion expected = reference::ConvertKsToUtf8(text);
    fuzz::Check(joined == expected.utf8, "the UTF-8 is that of the plain walk");
    fuzz::Check(counts.unmappedCount == expected.unmappedCount &&
                    counts.firstUnmappedOffset == expected.firstUnmappedOffset,
                "the units without a mapping are counted as the plain walk counts them");
    const std::size_t cut = CutAfterTwoAscii(text, size == 0 ? 0 : data[0] * text.size() / 256);
    Text piecewise;
    std::size_t unmapped = 0;
    for (const TextView piece : {TextView(text).substr(0, cut), TextView(text).substr(cut)}) {
      unmapped += ConvertKsToUtf8(piece, [&](TextView bytes) { piecewise.append(bytes); })
                      .unmappedCount;
    }
    fuzz::Check(piecewise == expected.utf8 && unmapped == expected.unmappedCount,
                "the pieces of a text cut after two ASCII bytes convert as the whole");
  }
  return 0;
}
