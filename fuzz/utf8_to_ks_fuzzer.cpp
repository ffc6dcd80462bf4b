// UTF-8 to KS Code in one walk, and on threads over pieces of a few bytes cut anywhere. Their
// pieces join to what the plain decoding and per-character lookup give, with the same count of
// "?", and they refuse exactly the texts that are not strictly valid UTF-8; on the input, and
// on the input moved mostly into Hangul syllables, where long runs of them cross its pieces'
// and words' edges. Utf8HoldsHangul and Utf8HoldsKsCharacter answer as the decoded characters
// and their KS Code do for valid text.
#include "core/unicode/utf8_to_ks.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/utf8_to_ks_reference.h"

namespace tavelnor {
namespace {

// Each pair of bytes whose first is odd becomes a Hangul syllable of the second, so that most
// inputs are long valid texts; the rest stay as they are.
Text MostlyHangul(TextView bytes) {
  Text out;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const unsigned byte = ByteAt(bytes, at);
    if (byte % 2 == 1 && at + 1 < bytes.size()) {
      const char32_t syllable = 0xAC00 + ByteAt(bytes, ++at) * 43 + byte;
      out.push_back(static_cast<char>(0xE0 | syllable >> 12));
      out.push_back(static_cast<char>(0x80 | (syllable >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (syllable & 0x3F)));
    } else {
      out.push_back(static_cast<char>(byte & 0x7F));
    }
  }
  return out;
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  const TextView input = fuzz::AsText(data, size);
  for (const Text& text : {Text(input), MostlyHangul(input)}) {
    const std::optional<reference::KsFromUtf8> expected = reference::ConvertUtf8ToKs(text);
    Text joined;
    const std::optional<std::size_t> unfit =
        ConvertUtf8ToKs(text, [&](TextView piece) { joined.append(piece); });
    fuzz::Check(unfit.has_value() == expected.has_value(), "refuses exactly invalid UTF-8");
    Text joinedOnThreads;
    const std::optional<std::size_t> unfitOnThreads = ConvertUtf8ToKsOnThreads(
        text, [&](TextView piece) { joinedOnThreads.append(piece); },
        ThreadedPieces{.pieceSize = 1 + size % 13, .threads = 3});
    fuzz::Check(unfitOnThreads == unfit, "on threads refuses and counts as in one walk");
    if (!expected) continue;
    fuzz::Check(joinedOnThreads == expected->ks, "the pieces made on threads join in order");
    fuzz::Check(Utf8HoldsKsCharacter(text) == HoldsEightBitByte(expected->ks),
                "a KS character is found as in the KS Code");
    fuzz::Check(joined == expected->ks, "the pieces join to the plain conversion");
    fuzz::Check(*unfit == expected->unfitCharacters, "the same characters become \"?\"");
    fuzz::Check(Utf8HoldsHangul(text) == reference::Utf8HoldsHangul(text),
                "Hangul is found as in the characters");
  }
  return 0;
}
