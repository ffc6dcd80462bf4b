// The display codec, for each of the three charsets: decoding any bytes and encoding the result
// gives back the very same bytes; each shown character is one unit and encodes alone to that
// unit's bytes; the unit map agrees with the decoded text. Encoding any code points stops at the
// first refused one, and what it gave up to there is the encoding of the part before it.
#include <fuzzer/FuzzedDataProvider.h>

#include "core/korean/display_codec.h"
#include "fuzz/fuzz_check.h"

namespace tavelnor {
namespace {

constexpr FontCharset Charsets[] = {FontCharset::ShiftKs, FontCharset::Ks,
                                    FontCharset::Japanese};

void CheckDecoding(FontCharset charset, TextView text) {
  using fuzz::Check;
  const std::u32string shown = DecodeForDisplay(charset, text);
  const DisplayEncoding back = EncodeForDisplay(charset, shown);
  Check(!back.refusedIndex && back.bytes == text, "decoding then encoding is lossless");

  const DisplayUnitMap map(charset, text);
  Check(map.UnitCount() == shown.size(), "the unit map counts one unit per shown character");
  std::size_t offset = 0;
  for (std::size_t unit = 0; unit < shown.size(); ++unit) {
    Check(map.ByteOffsetOfUnit(unit) == offset, "the unit map finds where a unit starts");
    const std::size_t width = DisplayUnitWidthAt(charset, text, offset);
    Check((width == 1 || width == 2) && offset + width <= text.size(), "a unit is 1 or 2 bytes");
    for (std::size_t byte = offset; byte < offset + width; ++byte) {
      Check(map.UnitAtByteOffset(byte) == unit, "the unit map finds the unit of a byte");
    }
    const char32_t character = shown[unit];
    Check(character >= 0x20 || character == U'\t' || character == DisplayLineBreak,
          "control bytes are shown as pictures");
    Check((character == DisplayLineBreak) == (text.substr(offset, width) == CrLf),
          "CR LF, and only CR LF, is shown as the line break");
    const DisplayEncoding alone = EncodeForDisplay(charset, shown.substr(unit, 1));
    Check(!alone.refusedIndex && alone.bytes == text.substr(offset, width),
          "each shown character encodes to its own unit");
    offset += width;
  }
  Check(offset == text.size(), "the units cover the text");
  Check(map.ByteOffsetOfUnit(shown.size()) == text.size() &&
            map.UnitAtByteOffset(text.size()) == shown.size(),
        "past the last unit is the end of the text");
}

void CheckEncoding(FontCharset charset, const std::u32string& characters) {
  using fuzz::Check;
  const DisplayEncoding encoded = EncodeForDisplay(charset, characters);
  const std::size_t accepted = encoded.refusedIndex.value_or(characters.size());
  if (encoded.refusedIndex) {
    Check(accepted < characters.size(), "a refused index lies in the text");
    Check(EncodeForDisplay(charset, characters.substr(accepted, 1)).refusedIndex == 0,
          "the refused character is refused on its own");
  }
  const DisplayEncoding prefix = EncodeForDisplay(charset, characters.substr(0, accepted));
  Check(!prefix.refusedIndex && prefix.bytes == encoded.bytes,
        "encoding stops at the first refused character");
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  FuzzedDataProvider provider(data, size);
  const Text bytes = provider.ConsumeRandomLengthString(size);
  std::u32string characters;
  while (provider.remaining_bytes() > 0) {
    // Mostly the planes that hold characters of the three charsets and the unmapped units.
    const char32_t plane = provider.ConsumeBool() ? 0 : 0xF0000;
    characters.push_back(plane + provider.ConsumeIntegral<std::uint16_t>());
  }
  for (const FontCharset charset : Charsets) {
    CheckDecoding(charset, bytes);
    CheckEncoding(charset, characters);
  }
  return 0;
}
