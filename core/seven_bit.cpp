#include "core/seven_bit.h"

#include <array>
#include <cstdint>

#include "core/pair_starts.h"

namespace tavelnor {
namespace {

// Marks the printable bytes 0x21-0x7E of a ByteWord: the bytes a run is made of.
constexpr auto PrintableBytesOf = [](ByteWord word) { return BytesInRange(word, 0x21, 0x7E); };

// Marks the bytes that can be the first byte of a KS double-byte character once shifted.
constexpr auto HangulRowsOf = [](ByteWord word) {
  return BytesInRange(word, 0x30, 0x48);  // the Hangul rows 0xB0-0xC8
};
// Rows 0xAD, 0xAE, 0xAF, 0xC9 and 0xFE hold no standard KS characters.
constexpr auto StandardRowsOf = [](ByteWord word) {
  return PrintableBytesOf(word) & ~(BytesInRange(word, 0x2D, 0x2F) | BytesEqualTo(word, 0x49) |
                                    BytesEqualTo(word, 0x7E));
};

// The eighth bits of eight bytes from eight bits, the first byte's from the lowest.
constexpr auto EighthBitsOf = [] {
  std::array<ByteWord, 256> words{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned byte = 0; byte < 8; ++byte) {
      if ((bits >> byte) & 1) words[bits] |= ByteWord{0x80} << (8 * byte);
    }
  }
  return words;
}();

// Which bytes of `text` are shifted: the pairs of a run of printable bytes, taken from the
// run's start, each first byte one that can start a character; a byte that cannot, where a
// character would start, stays and the pairs start again after it. That is the pairing of
// Shift-JIS with the bytes that can start a character as lead bytes, keeping only the pairs
// whose second byte is printable too: a lead that meets the end of its run stays.
template <typename Starts>
void ShiftPairs(Text& text, Starts starts) {
  bool firstIsSecond = false;
  for (std::size_t start = 0; start < text.size(); start += ByteBitsSize) {
    const TextView block = TextView(text).substr(start, ByteBitsSize);
    const ByteBits printable = MarkedBits(block, PrintableBytesOf);
    const ByteBits leads = MarkedBits(block, starts) & printable;
    const std::size_t next = start + ByteBitsSize;
    const bool nextPrintable =
        next < text.size() && ByteAt(text, next) >= 0x21 && ByteAt(text, next) <= 0x7E;
    const ByteBits seconds = printable >> 1 | ByteBits{nextPrintable} << (ByteBitsSize - 1);
    const ByteBits pairs = PairStarts(leads, firstIsSecond) & seconds;
    const ByteBits shifted = pairs | pairs << 1 | ByteBits{firstIsSecond};
    firstIsSecond = LastStartsPair(pairs);
    char* const bytes = text.data() + start;
    for (std::size_t word = 0; word * ByteWordSize < block.size(); ++word) {
      const ByteWord eighthBits = EighthBitsOf[(shifted >> (word * ByteWordSize)) & 0xFF];
      const std::size_t count = std::min(ByteWordSize, block.size() - word * ByteWordSize);
      if (count == ByteWordSize) {
        StoreByteWord(bytes + word * ByteWordSize,
                      LoadByteWord(block.substr(word * ByteWordSize)) | eighthBits);
      } else {
        for (std::size_t byte = 0; byte < count; ++byte) {
          bytes[word * ByteWordSize + byte] |= static_cast<char>((eighthBits >> (8 * byte)) & 0x80);
        }
      }
    }
  }
}

}  // namespace

Text RestoreSevenBit(Text text, ConversionPrompts& prompts) {
  const bool assumeHangulOnly = prompts.AskAssumeHangulOnly();
  if (HoldsEightBitByte(text)) return Text();
  if (assumeHangulOnly) {
    ShiftPairs(text, HangulRowsOf);
  } else {
    ShiftPairs(text, StandardRowsOf);
  }
  return text;
}

}  // namespace tavelnor
