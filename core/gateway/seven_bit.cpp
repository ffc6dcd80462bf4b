#include "core/gateway/seven_bit.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/text/growing_text.h"
#include "core/text/pair_starts.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavelnor {
namespace {

// The bytes a run is made of, 0x21-0x7E; the bytes that can be the first byte of a KS
// double-byte character once shifted, among them; and the bytes of 0x80 or more, which no
// 7-bit text holds: each a bit for every byte of a block of ByteBitsSize bytes.
struct BlockMarks {
  ByteBits printable = 0;
  ByteBits starts = 0;
  ByteBits eighthBit = 0;
};

// Under the Hangul-only answer only the Hangul rows 0xB0-0xC8 start a character; otherwise every
// row but 0xAD, 0xAE, 0xAF, 0xC9 and 0xFE, which hold no standard KS characters.
#if defined(__SSE2__)
BlockMarks MarksOf(const char* block, bool assumeHangulOnly) {
  const auto inRange = [](__m128i bytes, char first, char last) {
    // Signed comparisons: bytes of 0x80 or more are below every printable byte.
    return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(first - 1))),
                         _mm_cmplt_epi8(bytes, _mm_set1_epi8(static_cast<char>(last + 1))));
  };
  const auto bitsOf = [](__m128i marks) {
    return static_cast<ByteBits>(static_cast<unsigned>(_mm_movemask_epi8(marks)));
  };
  BlockMarks marks;
  for (std::size_t part = 0; part < ByteBitsSize / 16; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const __m128i printable = inRange(bytes, 0x21, 0x7E);
    __m128i starts;
    if (assumeHangulOnly) {
      starts = inRange(bytes, 0x30, 0x48);
    } else {
      const __m128i none = _mm_or_si128(inRange(bytes, 0x2D, 0x2F),
                                        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x49)),
                                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7E))));
      starts = _mm_andnot_si128(none, printable);
    }
    marks.printable |= bitsOf(printable) << (16 * part);
    marks.starts |= bitsOf(starts) << (16 * part);
    marks.eighthBit |= bitsOf(bytes) << (16 * part);
  }
  return marks;
}

// Writes the block with the eighth bit set on the bytes `shifted` marks.
void StoreShifted(const char* block, ByteBits shifted, char* out) {
  const __m128i bitOfByte =
      _mm_set_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
  for (std::size_t part = 0; part < ByteBitsSize / 16; ++part) {
    // The sixteen bits, each spread over its byte: byte i holds bits 8 * (i / 8) to
    // 8 * (i / 8) + 7, and keeps bit i % 8 of them.
    __m128i spread = _mm_cvtsi32_si128(static_cast<int>((shifted >> (16 * part)) & 0xFFFF));
    spread = _mm_unpacklo_epi8(spread, spread);
    spread = _mm_unpacklo_epi16(spread, spread);
    spread = _mm_unpacklo_epi32(spread, spread);
    const __m128i set = _mm_cmpeq_epi8(_mm_and_si128(spread, bitOfByte), bitOfByte);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * part),
                     _mm_or_si128(bytes, _mm_and_si128(set, _mm_set1_epi8(-128))));
  }
}
#else
BlockMarks MarksOf(const char* block, bool assumeHangulOnly) {
  const TextView bytes(block, ByteBitsSize);
  const auto printableOf = [](ByteWord word) { return BytesInRange(word, 0x21, 0x7E); };
  BlockMarks marks;
  marks.printable = MarkedBits(bytes, printableOf);
  if (assumeHangulOnly) {
    marks.starts = MarkedBits(bytes, [](ByteWord word) { return BytesInRange(word, 0x30, 0x48); });
  } else {
    marks.starts = MarkedBits(bytes, [&](ByteWord word) {
      return printableOf(word) & ~(BytesInRange(word, 0x2D, 0x2F) | BytesEqualTo(word, 0x49) |
                                   BytesEqualTo(word, 0x7E));
    });
  }
  marks.eighthBit = MarkedBits(bytes, [](ByteWord word) { return word & HighBits; });
  return marks;
}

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

void StoreShifted(const char* block, ByteBits shifted, char* out) {
  for (std::size_t word = 0; word < ByteBitsSize / ByteWordSize; ++word) {
    const TextView bytes(block + word * ByteWordSize, ByteWordSize);
    StoreByteWord(out + word * ByteWordSize,
                  LoadByteWord(bytes) | EighthBitsOf[(shifted >> (word * ByteWordSize)) & 0xFF]);
  }
}
#endif

bool IsPrintable(unsigned char byte) { return byte >= 0x21 && byte <= 0x7E; }

// Shifts the pairs of a run of printable bytes, taken from the run's start, each first byte one
// that can start a character; a byte that cannot, where a character would start, stays and the
// pairs start again after it. That is the pairing of Shift-JIS with the bytes that can start a
// character as lead bytes, keeping only the pairs whose second byte is printable too: a lead
// that meets the end of its run stays. The text is taken a block of ByteBitsSize bytes at a
// time, in order.
class PairShifter {
 public:
  PairShifter(TextView text, bool assumeHangulOnly)
      : text_(text), assumeHangulOnly_(assumeHangulOnly) {}

  // Writes bytes [start, end) of the result at `out`, which may be the text's own byte `start`;
  // `start` is where the previous call ended, a multiple of ByteBitsSize. False when they hold
  // a byte of 0x80 or more.
  bool Shift(std::size_t start, std::size_t end, char* out) {
    for (std::size_t block = start; block < end; block += ByteBitsSize) {
      char* const blockOut = out + (block - start);
      if (block + ByteBitsSize <= text_.size()) {
        if (!ShiftBlock(text_.data() + block, block + ByteBitsSize, blockOut)) return false;
        continue;
      }
      // The last, short block, padded with bytes that no run holds.
      char padded[ByteBitsSize] = {};
      char shifted[ByteBitsSize];
      const std::size_t size = text_.size() - block;
      std::memcpy(padded, text_.data() + block, size);
      if (!ShiftBlock(padded, text_.size(), shifted)) return false;
      std::memcpy(blockOut, shifted, size);
    }
    return true;
  }

 private:
  bool ShiftBlock(const char* block, std::size_t next, char* out) {
    const BlockMarks marks = MarksOf(block, assumeHangulOnly_);
    if (marks.eighthBit != 0) return false;
    const bool nextPrintable = next < text_.size() && IsPrintable(ByteAt(text_, next));
    const ByteBits seconds = marks.printable >> 1 | ByteBits{nextPrintable} << (ByteBitsSize - 1);
    const ByteBits pairs = PairStarts(marks.starts & marks.printable, firstIsSecond_) & seconds;
    const ByteBits shifted = pairs | pairs << 1 | ByteBits{firstIsSecond_};
    firstIsSecond_ = LastStartsPair(pairs);
    StoreShifted(block, shifted, out);
    return true;
  }

  TextView text_;
  bool assumeHangulOnly_;
  bool firstIsSecond_ = false;
};

}  // namespace

Text RestoreSevenBit(TextView text, ConversionPrompts& prompts) {
  PairShifter shifter(text, prompts.AskAssumeHangulOnly());
  std::optional<Text> restored =
      WriteSameLength(text.size(), [&](std::size_t start, std::size_t end, char* out) {
        return shifter.Shift(start, end, out);
      });
  return restored ? std::move(*restored) : Text();
}

bool RestoreSevenBit(TextView text, bool assumeHangulOnly, const PieceTaker& take) {
  PairShifter shifter(text, assumeHangulOnly);
  return WriteSameLengthPieces(
      text.size(),
      [&](std::size_t start, std::size_t end, char* out) { return shifter.Shift(start, end, out); },
      take);
}

Text RestoreSevenBit(Text&& text, ConversionPrompts& prompts) {
  PairShifter shifter(text, prompts.AskAssumeHangulOnly());
  if (!shifter.Shift(0, text.size(), text.data())) return Text();
  return std::move(text);
}

}  // namespace tavelnor
