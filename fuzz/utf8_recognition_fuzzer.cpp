// Reading UTF-8 and taking a text as UTF-8, on any bytes: the same answers as the rule read one
// character at a time from its lead byte. Also on the bytes after a byte order mark, and after a
// run of ASCII that the recogniser skips many bytes at a time.
#include "core/unicode/utf8.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/utf8_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  const TextView input = fuzz::AsText(data, size);
  const std::size_t asciiRun = size == 0 ? 0 : data[0] % 40;
  for (const Text& text : {Text(input), Text(Utf8ByteOrderMark) + Text(input),
                           Text(asciiRun, 'a') + Text(input)}) {
    const std::optional<std::u32string> recognised = reference::RecogniseUtf8Text(text);
    fuzz::Check(RecogniseUtf8Text(text) == recognised, "recognised as the rule reads");
    fuzz::Check(IsUtf8Text(text) == recognised.has_value(), "taken as the rule reads");
    fuzz::Check(DecodeUtf8(text) == reference::DecodeUtf8(text), "decoded as the rule reads");
  }
  return 0;
}
