#include "core/ks_to_utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/ks_pair.h"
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

inline std::size_t StoreEntry(char* out, const Utf8Entry& entry) {
  std::memcpy(out, entry.bytes, sizeof entry.bytes);
  return static_cast<unsigned char>(entry.bytes[3]) & ~Unmapped;
}

// Copies the bytes below 0x80 from `in` on to `out`, 16 at a time where the text has them; the
// count copied. Up to 16 bytes more may be written at `out`.
inline std::size_t CopyAscii(const char* in, std::size_t available, char* out) {
  std::size_t copied = 0;
#if defined(__SSE2__)
  while (copied + 16 <= available) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + copied));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + copied), block);
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(block));
    if (high != 0) return copied + static_cast<std::size_t>(std::countr_zero(high));
    copied += 16;
  }
#endif
  while (copied < available && static_cast<unsigned char>(in[copied]) < 0x80) {
    out[copied] = in[copied];
    ++copied;
  }
  return copied;
}

}  // namespace

Utf8Counts ConvertKsToUtf8(TextView text, const TextSink& write) {
  // A block of the text is converted into a buffer with room for the most it can give (three
  // bytes for each byte, and the widest store past them); the blocks are gathered into a piece
  // of about a megabyte, which is given to `write` and then reused.
  constexpr std::size_t BlockSize = 4096;
  constexpr std::size_t PieceSize = std::size_t{1} << 20;
  char converted[3 * BlockSize + 16];
  Text piece;
  piece.reserve(PieceSize + sizeof converted);
  const auto& table = Utf8OfKsPairs();
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  Utf8Counts counts;
  const auto noteUnmapped = [&](std::size_t index) {
    if (counts.unmappedCount++ == 0) counts.firstUnmappedOffset = index;
  };
  std::size_t index = 0;
  while (index < size) {
    const std::size_t blockEnd = std::min(index + BlockSize, size);
    std::size_t length = 0;
    while (index < blockEnd) {
      const std::size_t ascii = CopyAscii(bytes + index, blockEnd - index, converted + length);
      index += ascii;
      length += ascii;
      // Korean words are runs of pairs.
      while (index < blockEnd && ByteAt(text, index) >= 0x80) {
        if (IsKsPairAt(text, index)) {
          const Utf8Entry& entry = table[(ByteAt(text, index) - KsFirstByte) * KsByteCount +
                                         (ByteAt(text, index + 1) - KsFirstByte)];
          if (IsUnmapped(entry)) noteUnmapped(index);
          length += StoreEntry(converted + length, entry);
          index += 2;
        } else {
          noteUnmapped(index);
          length += StoreEntry(converted + length, ReplacementEntry);
          ++index;
        }
      }
    }
    piece.append(converted, length);
    if (piece.size() >= PieceSize || index >= size) {
      write(piece);
      piece.clear();
    }
  }
  return counts;
}

}  // namespace tavelnor
