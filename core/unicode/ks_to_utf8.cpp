#include "core/unicode/ks_to_utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/text/byte_vectors.h"
#include "core/text/ks_pair.h"
#include "core/text/pair_starts.h"
#include "core/unicode/unicode_tables.h"
#include "core/unicode/utf8.h"

namespace tavelnor {
namespace {

using unicode_tables::KsByteCount;
using unicode_tables::KsFirstByte;

// The UTF-8 of one unit, ready to store: up to three bytes, then a byte that holds their count
// in its top two bits and Unmapped for a unit that became U+FFFD, the four bytes in the order
// they are stored, read as one number. All four are stored at once; the count says how many of
// them are the result.
using Utf8Entry = std::uint32_t;
constexpr unsigned char Unmapped = 0x01;
constexpr unsigned CountShift = 6;
// Where the fourth byte stands in the number.
constexpr unsigned FlagsShift = std::endian::native == std::endian::little ? 24 : 0;

Utf8Entry EntryOf(char32_t character, unsigned char flags) {
  Text utf8;
  AppendUtf8(utf8, character);
  char bytes[4] = {};
  utf8.copy(bytes, utf8.size());
  bytes[3] = static_cast<char>(utf8.size() << CountShift | flags);
  Utf8Entry entry;
  std::memcpy(&entry, bytes, sizeof entry);
  return entry;
}

unsigned FlagsOf(Utf8Entry entry) { return entry >> FlagsShift & 0xFF; }
std::size_t CountOf(Utf8Entry entry) { return FlagsOf(entry) >> CountShift; }
bool IsUnmapped(Utf8Entry entry) { return (FlagsOf(entry) & Unmapped) != 0; }

// Stores all four bytes of `entry` at `out`; the count of them that are the result.
std::size_t StoreEntry(char* out, Utf8Entry entry) {
  std::memcpy(out, &entry, sizeof entry);
  return CountOf(entry);
}

const Utf8Entry ReplacementEntry = EntryOf(ReplacementCharacter, Unmapped);

// Where the entry of the pair `first` `second` stands in the table: a row of 256 for each first
// byte, so that the pair read as one big-endian number less that of the first pair finds it.
// The rows of the Hangul syllables lie together and fit the processor's first cache; the
// entries past the 94 of a row are never read. The index is kept within the table whatever
// the bytes: the text may be a mapped file that changes while it is read (the filter puts zeros
// where a file cut short lost its pages), so that a pair found KS may no longer be when its
// bytes are read again. Such a pair then gives an entry of no bytes.
constexpr std::size_t PairTableSize = 0x8000;
constexpr std::size_t IndexOfPair(unsigned first, unsigned second) {
  return ((first << 8 | second) - (KsFirstByte << 8 | KsFirstByte)) & (PairTableSize - 1);
}
static_assert(IndexOfPair(0xFE, 0xFE) == 0x5D5D, "every KS pair has its own entry");

using PairTable = std::array<Utf8Entry, PairTableSize>;

const PairTable& Utf8OfKsPairs() {
  static const std::unique_ptr<PairTable> table = [] {
    auto entries = std::make_unique<PairTable>();
    for (unsigned first = KsFirstByte; first < KsFirstByte + KsByteCount; ++first) {
      for (unsigned second = KsFirstByte; second < KsFirstByte + KsByteCount; ++second) {
        const char32_t mapped = UnicodeOfKsPair(first, second);
        (*entries)[IndexOfPair(first, second)] =
            mapped == NoUnicode ? ReplacementEntry : EntryOf(mapped, 0);
      }
    }
    return entries;
  }();
  return *table;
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
      : piece_(new char[std::min(3 * textSize, PieceSize) + MostPerStep]), write_(write) {}

  char* piece() const { return piece_.get(); }
  std::size_t length() const { return length_; }
  // After a step that stored up to MostPerStep bytes from piece() + length().
  void SetLength(std::size_t length) { length_ = length; }

  // The entry of the pair at `pair`, both bytes KS bytes when they were looked at.
  Utf8Entry EntryOfPair(const char* pair) const {
    return table_[IndexOfPair(static_cast<unsigned char>(pair[0]),
                              static_cast<unsigned char>(pair[1]))];
  }

  // Counts a unit of the text at `offset` that became U+FFFD.
  void NoteUnmapped(std::size_t offset) {
    if (counts_.unmappedCount++ == 0) counts_.firstUnmappedOffset = offset;
  }

  // Stores the entry of the unit at `offset`: all four bytes, of which its count.
  void Store(Utf8Entry entry, std::size_t offset) {
    if (IsUnmapped(entry)) NoteUnmapped(offset);
    length_ += StoreEntry(piece() + length_, entry);
  }

  void WriteIfFull() {
    if (length_ >= PieceSize) WriteRest();
  }
  void WriteRest() {
    if (length_ > 0) write_(TextView(piece(), length_));
    length_ = 0;
  }

  const Utf8Counts& counts() const { return counts_; }

 private:
  const PairTable& table_ = Utf8OfKsPairs();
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
      out.piece()[out.length()] = static_cast<char>(byte);
      out.SetLength(out.length() + 1);
      ++index;
    } else if (IsKsPairAt(text, index)) {
      out.Store(out.EntryOfPair(text.data() + index), index);
      index += 2;
    } else if (const char32_t syllable = UnicodeOfCp949ExtensionPair(
                   byte, index + 1 < text.size() ? ByteAt(text, index + 1) : 0);
               syllable != NoUnicode) {
      out.Store(EntryOf(syllable, 0), index);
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

inline __m128i Load(const char* in) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
}
inline void Store(char* out, __m128i bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
}

// Copies `count` bytes, sixteen at a time: up to sixteen bytes more are read and written. The
// runs of ASCII between Korean words are short, so the first sixteen are stored unasked.
inline void CopyRun(const char* in, std::size_t count, char* out) {
  Store(out, Load(in));
  if (count > GroupSize) [[unlikely]] {
    for (std::size_t copied = GroupSize; copied < count; copied += GroupSize) {
      Store(out + copied, Load(in + copied));
    }
  }
}

// The blocks of ByteBitsSize bytes of the text from `index` on while GroupSize bytes follow
// the block, for as long as every byte of 0x80 or more in them is part of a KS pair, as in KS
// text (a CP949 extension pair always holds a byte that is not); where the first unit not
// converted starts. The pairs of a block are found as bits; each is looked up and its entry
// stored whole, and the ASCII before it copied sixteen bytes at a time, so that nothing
// branches on the bytes but the loop over the pairs. A pair may cross into the next block,
// which then starts after it: only that bit passes from block to block.
std::size_t ConvertPairBlocks(TextView text, std::size_t index, Utf8Pieces& pieces) {
  bool firstIsSecond = false;
  for (; index + ByteBitsSize + GroupSize <= text.size(); index += ByteBitsSize) {
    const char* const in = text.data() + index;
    ByteBits high = 0;
    ByteBits ks = 0;
    for (std::size_t group = 0; group < ByteBitsSize / GroupSize; ++group) {
      byte_vectors::Bytes16 bytes;
      byte_vectors::Load(bytes, in + group * GroupSize);
      const auto shift = group * GroupSize;
      high |= byte_vectors::Sse2::BitsOf(bytes) << shift;
      byte_vectors::Bytes16 ksBytes;
      KsPairBytesIn(ksBytes, bytes);
      ks |= byte_vectors::Sse2::BitsOf(ksBytes) << shift;
    }
    // A KS byte starts a pair when a KS byte follows it and it is not the second of one.
    const ByteBits followedByKs =
        ks >> 1 | ByteBits{IsKsPairByte(ByteAt(text, index + ByteBitsSize))} << (ByteBitsSize - 1);
    const ByteBits firsts = PairStarts(ks, firstIsSecond) & followedByKs;
    const ByteBits seconds = firsts << 1 | ByteBits{firstIsSecond};
    if ((high & ~(firsts | seconds)) != 0) break;
    char* out = pieces.piece() + pieces.length();
    std::size_t at = firstIsSecond ? 1 : 0;  // the first byte of the block not yet converted
    Utf8Entry entries = 0;  // every entry of the block, or-ed, for their flags
    for (ByteBits pairs = firsts; pairs != 0; pairs &= pairs - 1) {
      const auto first = static_cast<std::size_t>(std::countr_zero(pairs));
      CopyRun(in + at, first - at, out);
      out += first - at;
      const Utf8Entry entry = pieces.EntryOfPair(in + first);
      out += StoreEntry(out, entry);
      entries |= entry;
      at = first + 2;
    }
    if (at < ByteBitsSize) {
      CopyRun(in + at, ByteBitsSize - at, out);
      out += ByteBitsSize - at;
    }
    pieces.SetLength(static_cast<std::size_t>(out - pieces.piece()));
    // Pairs without a mapping are rare: only then is the block's count taken, pair by pair.
    if (IsUnmapped(entries)) {
      for (ByteBits pairs = firsts; pairs != 0; pairs &= pairs - 1) {
        const auto first = static_cast<std::size_t>(std::countr_zero(pairs));
        if (IsUnmapped(pieces.EntryOfPair(in + first))) pieces.NoteUnmapped(index + first);
      }
    }
    firstIsSecond = LastStartsPair(firsts);
    pieces.WriteIfFull();
  }
  return index + (firstIsSecond ? 1 : 0);
}

#endif

}  // namespace

Utf8Counts ConvertKsToUtf8(TextView text, const TextSink& write) {
  Utf8Pieces pieces(text.size(), write);
  for (std::size_t index = 0; index < text.size();) {
#if defined(__SSE2__)
    index = ConvertPairBlocks(text, index, pieces);
#endif
    index = ConvertUnits(text, index, std::min(index + ByteBitsSize, text.size()), pieces);
    pieces.WriteIfFull();
  }
  pieces.WriteRest();
  return pieces.counts();
}

}  // namespace tavelnor
