#include "core/ks_to_utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/ks_pair.h"
#include "core/pair_starts.h"
#include "core/unicode_tables.h"
#include "core/utf8.h"

namespace tavelnor {
namespace {

using unicode_tables::KsByteCount;
using unicode_tables::KsFirstByte;

// The UTF-8 of one KS pair, ready to store: up to three bytes, then their count, with
// Unmapped added there for a pair that became U+FFFD. All four are stored at once; the count
// says how many of them are the result.
struct Utf8Entry {
  char bytes[4];
};
constexpr unsigned char Unmapped = 0x80;

Utf8Entry EntryOf(char32_t character, unsigned char flags) {
  Text utf8;
  AppendUtf8(utf8, character);
  Utf8Entry entry{};
  utf8.copy(entry.bytes, utf8.size());
  entry.bytes[3] = static_cast<char>(utf8.size() | flags);
  return entry;
}

bool IsUnmapped(const Utf8Entry& entry) { return (entry.bytes[3] & Unmapped) != 0; }

const Utf8Entry ReplacementEntry = EntryOf(ReplacementCharacter, Unmapped);

// Every KS pair row by row, as ByteAt(text, i) - 0xA1 and the next give them.
const auto& Utf8OfKsPairs() {
  static const auto entries = [] {
    std::array<Utf8Entry, KsByteCount * KsByteCount> table{};
    for (unsigned first = 0; first < KsByteCount; ++first) {
      for (unsigned second = 0; second < KsByteCount; ++second) {
        const char32_t mapped = UnicodeOfKsPair(first + KsFirstByte, second + KsFirstByte);
        table[first * KsByteCount + second] =
            mapped == NoUnicode ? ReplacementEntry : EntryOf(mapped, 0);
      }
    }
    return table;
  }();
  return entries;
}

// The UTF-8 made so far, in a piece of about a megabyte given to `write` once it is full and
// then reused, and the count of the units that became U+FFFD.
class Utf8Pieces {
 public:
  static constexpr std::size_t PieceSize = std::size_t{1} << 20;
  // The most one step may store past the piece's size: three bytes for each of a block's bytes
  // and the byte after it, and a copy of sixteen bytes past them.
  static constexpr std::size_t MostPerStep = 3 * (ByteBitsSize + 1) + 16;

  Utf8Pieces(std::size_t textSize, const TextSink& write)
      : room_(std::min(3 * textSize, PieceSize) + MostPerStep),
        piece_(new char[room_]),
        write_(write) {}

  // Where the next bytes go; a step stores at most MostPerStep bytes there.
  char* out() { return piece_.get() + length_; }
  void Advance(std::size_t count) { length_ += count; }

  // The entry of the pair at `pair`, both bytes KS bytes.
  const Utf8Entry& EntryOfPair(const char* pair) const {
    return table_[(static_cast<unsigned char>(pair[0]) - KsFirstByte) * KsByteCount +
                  (static_cast<unsigned char>(pair[1]) - KsFirstByte)];
  }

  // The entry stored for the unit at `offset` of the text: all four bytes, of which its count.
  void Store(const Utf8Entry& entry, std::size_t offset) {
    if (IsUnmapped(entry) && counts_.unmappedCount++ == 0) counts_.firstUnmappedOffset = offset;
    std::memcpy(out(), entry.bytes, sizeof entry.bytes);
    Advance(static_cast<unsigned char>(entry.bytes[3]) & ~Unmapped);
  }

  void WriteIfFull() {
    if (length_ >= PieceSize) WriteRest();
  }
  void WriteRest() {
    if (length_ > 0) write_(TextView(piece_.get(), length_));
    length_ = 0;
  }

  const Utf8Counts& counts() const { return counts_; }

 private:
  const std::array<Utf8Entry, KsByteCount * KsByteCount>& table_ = Utf8OfKsPairs();
  std::size_t room_;
  std::unique_ptr<char[]> piece_;
  std::size_t length_ = 0;
  const TextSink& write_;
  Utf8Counts counts_;
};


// The units that start from `index` before `end`, one at a time; where the next one starts.
std::size_t ConvertUnits(TextView text, std::size_t index, std::size_t end, Utf8Pieces& out) {
  while (index < end) {
    const unsigned char byte = ByteAt(text, index);
    if (byte < 0x80) {
      *out.out() = static_cast<char>(byte);
      out.Advance(1);
      ++index;
    } else if (IsKsPairAt(text, index)) {
      out.Store(out.EntryOfPair(text.data() + index), index);
      index += 2;
    } else {
      out.Store(ReplacementEntry, index);
      ++index;
    }
  }
  return index;
}

#if defined(__SSE2__)

constexpr std::size_t GroupSize = 16;

inline __m128i Load(const char* in) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)); }
inline void Store(char* out, __m128i bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
}

// Copies `count` bytes, sixteen at a time: up to sixteen bytes more are read and written.
inline void CopyRun(const char* in, std::size_t count, char* out) {
  std::size_t copied = 0;
  do {
    Store(out + copied, Load(in + copied));
    copied += GroupSize;
  } while (copied < count);
}

// Converts the block of ByteBitsSize bytes at `index`, which at least GroupSize bytes follow,
// when every byte of 0x80 or more in it is part of a KS pair, as in KS text; where the next
// unit starts, or `index` when the block holds another byte. The block's pairs are found as
// bits; each is looked up and stored whole, and the ASCII before it copied sixteen bytes at a
// time, so nothing branches on the bytes but the loop over the pairs.
std::size_t ConvertPairBlock(TextView text, std::size_t index, Utf8Pieces& out) {
  const char* const in = text.data() + index;
  ByteBits high = 0;
  ByteBits ks = 0;
  for (std::size_t group = 0; group < ByteBitsSize / GroupSize; ++group) {
    const __m128i bytes = Load(in + group * GroupSize);
    const auto shift = group * GroupSize;
    high |= ByteBits{static_cast<std::uint16_t>(_mm_movemask_epi8(bytes))} << shift;
    // As signed bytes 0xA1-0xFE are -95 to -2.
    const __m128i ksBytes = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-96)),
                                          _mm_cmplt_epi8(bytes, _mm_set1_epi8(-1)));
    ks |= ByteBits{static_cast<std::uint16_t>(_mm_movemask_epi8(ksBytes))} << shift;
  }
  if (high == 0) {
    CopyRun(in, ByteBitsSize, out.out());
    out.Advance(ByteBitsSize);
    return index + ByteBitsSize;
  }
  // A KS byte starts a pair when a KS byte follows it and it is not the second of one.
  const ByteBits followedByKs =
      ks >> 1 | ByteBits{IsKsPairByte(ByteAt(text, index + ByteBitsSize))} << (ByteBitsSize - 1);
  const ByteBits firsts = PairStarts(ks, false) & followedByKs;
  if ((high & ~(firsts | firsts << 1)) != 0) return index;
  std::size_t at = 0;  // the first byte of the block not yet converted
  for (ByteBits pairs = firsts; pairs != 0; pairs &= pairs - 1) {
    const auto first = static_cast<std::size_t>(std::countr_zero(pairs));
    CopyRun(in + at, first - at, out.out());
    out.Advance(first - at);
    out.Store(out.EntryOfPair(in + first), index + first);
    at = first + 2;
  }
  if (at < ByteBitsSize) {
    CopyRun(in + at, ByteBitsSize - at, out.out());
    out.Advance(ByteBitsSize - at);
    at = ByteBitsSize;
  }
  return index + at;
}

#endif

}  // namespace

Utf8Counts ConvertKsToUtf8(TextView text, const TextSink& write) {
  Utf8Pieces out(text.size(), write);
  std::size_t index = 0;
  while (index < text.size()) {
    std::size_t next = index;
#if defined(__SSE2__)
    if (index + ByteBitsSize + GroupSize <= text.size()) next = ConvertPairBlock(text, index, out);
#endif
    if (next == index) {
      next = ConvertUnits(text, index, std::min(index + ByteBitsSize, text.size()), out);
    }
    index = next;
    out.WriteIfFull();
  }
  out.WriteRest();
  return out.counts();
}

}  // namespace tavelnor
