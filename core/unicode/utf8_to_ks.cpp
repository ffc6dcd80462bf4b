#include "core/unicode/utf8_to_ks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <memory>
#include <thread>
#include <vector>

#include "core/text/byte_word.h"
#include "core/text/ordered_pieces.h"
#include "core/text/parallel_ranges.h"
#include "core/unicode/unicode_text.h"
#include "core/unicode/utf8.h"
#include "core/unicode/utf8_scan.h"
#include "core/text/pair_starts.h"
#include "core/unicode/unicode_tables.h"

namespace tavelnor {
namespace {

constexpr char Unfit = '?';

// What each character of the Basic Multilingual Plane becomes, in text order from the high
// byte: its KS pair, or an ASCII character followed by a byte that the next one overwrites;
// Rare for those KS X 1001 lacks (and any of its codes of one byte), which take a slower way.
// One load converts the character, Hangul above all.
constexpr std::uint16_t Rare = 0;

const std::array<std::uint16_t, 0x10000>& KsPairs() {
  static const auto pairs = [] {
    auto table = std::make_unique<std::array<std::uint16_t, 0x10000>>();
    for (char32_t character = 0; character < 0x10000; ++character) {
      const unsigned code = KsCodeOfUnicode(character);
      (*table)[character] = character < 0x80 ? static_cast<std::uint16_t>(character << 8)
                            : code != NoCode && code > 0xFF ? static_cast<std::uint16_t>(code)
                                                            : Rare;
    }
    return table;
  }();
  return *pairs;
}

// What a character's lead byte tells of its UTF-8 form, for four bytes read in text order (the
// first in the highest): the bits that are the character's, how far the character read as if
// it had four bytes is to be moved down, the high bits its continuation bytes must have and
// their value, the smallest character of its length, and its length. A byte that leads no
// character has a smallest character past them all.
struct LeadForm {
  std::uint32_t payloadMask;
  std::uint32_t continuationMask;
  std::uint32_t continuationBits;
  std::uint32_t smallest;
  std::uint32_t payloadShift;
  std::uint32_t length;
};

constexpr auto LeadForms = [] {
  std::array<LeadForm, 256> forms{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    LeadForm& form = forms[byte];
    if (byte < 0x80) {
      form = {0x7F000000, 0, 0, 0, 18, 1};
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      form = {0x1F3F0000, 0x00C00000, 0x00800000, 0x80, 12, 2};
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      form = {0x0F3F3F00, 0x00C0C000, 0x00808000, 0x800, 6, 3};
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      form = {0x073F3F3F, 0x00C0C0C0, 0x00808080, 0x10000, 0, 4};
    } else {
      form = {0xFF000000, 0, 0, 0x110000, 18, 1};
    }
  }
  return forms;
}();

// The four bytes at `at` in text order, the first in the highest.
inline std::uint32_t LoadFour(const unsigned char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
  return word;
}

// The conversion between its steps: where the next character must start, where its KS Code
// goes, the "?" count, and whether a byte was no part of strictly valid UTF-8.
struct Walk {
  std::size_t next = 0;
  char* out = nullptr;
  std::size_t unfit = 0;
  bool invalid = false;
};

// Converts the character at `start`, with at least four bytes from it readable (they may reach
// past the character). Whether it is valid is gathered into walk.invalid without a branch (in
// text not yet known to be valid), and
// where the next character's bytes go follows from this one's lead byte alone, so that the
// characters of mixed text follow one another without waiting for each other's lookups.
// Whether the walk checks each character, or converts text already known to be valid (by the
// vector check, on a processor with AVX2), with the characters of a block decoded in vectors.
enum class Checking { EachCharacter, KnownValid };

template <Checking checking>
[[gnu::always_inline]] inline void ConvertCharacterAt(const unsigned char* bytes,
                                                      std::size_t start,
                                                      const std::uint16_t* pairs, Walk& walk) {
  const std::uint32_t four = LoadFour(bytes + start);
  const unsigned lead = four >> 24;
  const LeadForm& form = LeadForms[lead];
  const std::uint32_t payload = four & form.payloadMask;
  const char32_t character = ((payload >> 24) << 18 | (payload >> 16 & 0x3F) << 12 |
                              (payload >> 8 & 0x3F) << 6 | (payload & 0x3F)) >>
                             form.payloadShift;
  if constexpr (checking == Checking::EachCharacter) {
    walk.invalid |= ((four & form.continuationMask) != form.continuationBits) |
                    (character < form.smallest) | (character > 0x10FFFF) |
                    ((character & ~char32_t{0x7FF}) == 0xD800) | (start != walk.next);
  }
  walk.next = start + form.length;
  // Every character past the plane is one KS X 1001 lacks.
  const unsigned pair = pairs[std::min<char32_t>(character, 0xFFFF)];
  walk.out[0] = static_cast<char>(pair >> 8);
  walk.out[1] = static_cast<char>(pair & 0xFF);
  const bool ascii = lead < 0x80;
  if (pair == Rare && !ascii) [[unlikely]] {
    const unsigned code = character > 0xFFFF ? NoCode : KsCodeOfUnicode(character);
    walk.out[0] = code == NoCode ? Unfit : static_cast<char>(code);
    walk.unfit += code == NoCode;
    walk.out += 1;
    return;
  }
  walk.out += ascii ? 1 : 2;
}

// How much input is converted between two looks at the piece, and the piece's size.
constexpr std::size_t StretchSize = std::size_t{64} << 10;
constexpr std::size_t PieceSize = std::size_t{1} << 20;
// The bytes past a block that a character starting in it reads.
constexpr std::size_t ReadPast = 3;

#if defined(__SSE2__)
// Sixteen bytes as sixteen 16-bit numbers.
__attribute__((target("avx2"))) inline __m256i SixteenBytesWidened(const unsigned char* at) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
}

// All ones in each 16-bit number that is `least` or more, else zero.
__attribute__((target("avx2"))) inline __m256i AtLeast(const __m256i& numbers, short least) {
  return _mm256_cmpgt_epi16(numbers, _mm256_set1_epi16(static_cast<short>(least - 1)));
}

// Converts the characters that start in the block of ByteBitsSize bytes at `block` (their
// starts marked in `starts`) of text known to be valid, with at least ReadPast bytes after the
// block readable. Every place of the block is first decoded at once as if a character started
// there, by its lead byte's length (a character past the plane as U+FFFF, which KS X 1001
// lacks as well); each character then costs a lookup and a store.
__attribute__((target("avx2"))) void ConvertBlockWithAvx2(const unsigned char* bytes,
                                                          std::size_t block, ByteBits starts,
                                                          const std::uint16_t* pairs,
                                                          Walk& walk) {
  alignas(32) std::uint16_t characters[ByteBitsSize];
  for (std::size_t at = 0; at < ByteBitsSize; at += 16) {
    const unsigned char* const from = bytes + block + at;
    const __m256i first = SixteenBytesWidened(from);
    const __m256i second = _mm256_and_si256(SixteenBytesWidened(from + 1), _mm256_set1_epi16(0x3F));
    const __m256i third = _mm256_and_si256(SixteenBytesWidened(from + 2), _mm256_set1_epi16(0x3F));
    const __m256i ofTwo = _mm256_or_si256(
        _mm256_slli_epi16(_mm256_and_si256(first, _mm256_set1_epi16(0x1F)), 6), second);
    const __m256i ofThree = _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(first, _mm256_set1_epi16(0x0F)), 12),
                        _mm256_slli_epi16(second, 6)),
        third);
    __m256i character = _mm256_blendv_epi8(first, ofTwo, AtLeast(first, 0xC0));
    character = _mm256_blendv_epi8(character, ofThree, AtLeast(first, 0xE0));
    character = _mm256_or_si256(character, AtLeast(first, 0xF0));
    _mm256_store_si256(reinterpret_cast<__m256i*>(characters + at), character);
  }
  Walk local = walk;
  for (; starts != 0; starts &= starts - 1) {
    const std::size_t place = static_cast<std::size_t>(std::countr_zero(starts));
    const unsigned lead = bytes[block + place];
    const char32_t character = characters[place];
    local.next = block + place + LeadForms[lead].length;
    const unsigned pair = pairs[character];
    local.out[0] = static_cast<char>(pair >> 8);
    local.out[1] = static_cast<char>(pair & 0xFF);
    const bool ascii = lead < 0x80;
    if (pair == Rare && !ascii) [[unlikely]] {
      const unsigned code = KsCodeOfUnicode(character);
      local.out[0] = code == NoCode ? Unfit : static_cast<char>(code);
      local.unfit += code == NoCode;
      local.out += 1;
      continue;
    }
    local.out += ascii ? 1 : 2;
  }
  walk = local;
}
#endif

// The room a piece needs that is given once it holds `pieceSize` bytes, between stretches. Each
// character start writes at most two bytes (a byte that starts no character as well, before
// the text is refused), and stores two.
std::size_t PieceRoom(std::size_t utf8Size, std::size_t pieceSize) {
  return std::min(2 * utf8Size, pieceSize + 2 * StretchSize) + 4 * ByteBitsSize;
}

// ConvertUtf8ToKs into `piece`, of PieceRoom bytes, given to `write` whenever it holds
// `pieceSize` bytes and at the end. Text known to be valid is converted without the checks; on
// any other text that walk reads and writes only within its bounds.
template <Checking checking>
std::optional<std::size_t> WalkInto(TextView utf8, char* const piece, std::size_t pieceSize,
                                    const TextSink& write) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t size = utf8.size();
  const std::uint16_t* const pairs = KsPairs().data();
  // The walk in a value of its own, not behind the pointer the KS Code is written through,
  // which may point anywhere as far as the compiler knows.
  Walk walk{.out = piece};
  // Blocks of ByteBitsSize bytes, each with the bytes its last character reads past it: a bit
  // for each character's start (a byte that is no continuation byte), taken in order; a block of
  // ASCII is copied.
  std::size_t block = 0;
  while (block + ByteBitsSize + ReadPast <= size) {
    if (walk.out - piece >= static_cast<std::ptrdiff_t>(pieceSize)) {
      write(TextView(piece, static_cast<std::size_t>(walk.out - piece)));
      walk.out = piece;
    }
    const std::size_t stretchEnd = std::min(size - ByteBitsSize - ReadPast + 1, block + StretchSize);
    Walk stretch = walk;
    for (; block < stretchEnd; block += ByteBitsSize) {
      const TextView blockBytes = utf8.substr(block, ByteBitsSize);
      const ByteBits highBytes =
          MarkedBits(blockBytes, [](ByteWord word) { return word & HighBits; });
      if (highBytes == 0 && stretch.next == block) {
        std::memcpy(stretch.out, bytes + block, ByteBitsSize);
        stretch.out += ByteBitsSize;
        stretch.next = block + ByteBitsSize;
        continue;
      }
      const ByteBits continuations =
          MarkedBits(blockBytes, [](ByteWord word) { return BytesInRange(word, 0x80, 0xBF); });
#if defined(__SSE2__)
      if constexpr (checking == Checking::KnownValid) {
        ConvertBlockWithAvx2(bytes, block, ~continuations, pairs, stretch);
        continue;
      }
#endif
      for (ByteBits starts = ~continuations; starts != 0; starts &= starts - 1) {
        ConvertCharacterAt<checking>(bytes, block + std::countr_zero(starts), pairs, stretch);
      }
    }
    walk = stretch;
    if (walk.invalid) return std::nullopt;
  }
  // Continuation bytes that no character took, before the last bytes.
  if (walk.next < block) return std::nullopt;
  // The last bytes, fewer than a block and what it reads past, from a copy padded to be read
  // four bytes at a time; each character must end within the text.
  unsigned char last[2 * ByteBitsSize] = {};
  const std::size_t lastStart = walk.next;
  std::memcpy(last, bytes + lastStart, size - lastStart);
  for (std::size_t at = lastStart; at < size; at = lastStart + walk.next) {
    if (at + LeadForms[bytes[at]].length > size) return std::nullopt;
    walk.next = at - lastStart;
    ConvertCharacterAt<checking>(last, at - lastStart, pairs, walk);
  }
  if (walk.invalid) return std::nullopt;
  if (walk.out != piece) write(TextView(piece, static_cast<std::size_t>(walk.out - piece)));
  return walk.unfit;
}

// Checked thirty-two bytes at a time first where the processor can, then converted without the
// checks; else checked as it is converted.
std::optional<std::size_t> ConvertUtf8ToKsInto(TextView utf8, char* const piece,
                                               std::size_t pieceSize, const TextSink& write) {
  if (const std::optional<Utf8Scan> scan = ScanUtf8WithVectors(utf8)) {
    if (!scan->valid) return std::nullopt;
    return WalkInto<Checking::KnownValid>(utf8, piece, pieceSize, write);
  }
  return WalkInto<Checking::EachCharacter>(utf8, piece, pieceSize, write);
}

}  // namespace

std::optional<std::size_t> ConvertUtf8ToKs(TextView utf8, const TextSink& write) {
  const std::unique_ptr<char[]> piece(new char[PieceRoom(utf8.size(), PieceSize)]);
  return ConvertUtf8ToKsInto(utf8, piece.get(), PieceSize, write);
}

std::optional<std::size_t> ConvertUtf8ToKsOnThreads(TextView utf8, const TextSink& write,
                                                    ThreadedPieces work) {
  const unsigned threads =
      std::min(work.threads, std::max(std::thread::hardware_concurrency(), 1u));
  if (threads < 2 || utf8.size() < 2 * work.pieceSize) return ConvertUtf8ToKs(utf8, write);
  // Each piece starts at a byte that continues no character, so that the text is valid exactly
  // when each piece is.
  const std::vector<TextView> pieces = CutIntoRanges(
      utf8, [&](std::size_t at) { return !IsUtf8ContinuationByte(ByteAt(utf8, at)); },
      work.pieceSize);
  std::size_t longest = 0;
  for (const TextView piece : pieces) longest = std::max(longest, piece.size());
  const std::size_t roomSize = PieceRoom(longest, 2 * longest);
  KsPairs();  // made once, before the threads look it up
  return ConvertPiecesInOrder(
      pieces, roomSize, threads,
      [roomSize](TextView piece, char* room) -> std::optional<MadePiece> {
        // The room holds the whole piece's KS Code, given once at its end.
        std::size_t made = 0;
        const std::optional<std::size_t> unfit = ConvertUtf8ToKsInto(
            piece, room, roomSize, [&](TextView ks) { made = ks.size(); });
        if (!unfit) return std::nullopt;
        return MadePiece{.size = made, .count = *unfit};
      },
      write);
}

bool Utf8HoldsHangul(TextView utf8) {
  // In valid UTF-8 each of these bytes leads a three-byte character: E1 84-87 the jamo, E3 84 B0
  // to E3 86 8F the compatibility jamo, EA B0 to ED 9E A3 the syllables.
  const auto* const bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  for (std::size_t at = 0; at + 3 <= utf8.size(); ++at) {
    const unsigned char lead = bytes[at];
    if (lead < 0xE1 || lead > 0xED) continue;
    const unsigned second = bytes[at + 1];
    const unsigned third = bytes[at + 2];
    const unsigned tail = second << 8 | third;
    if ((lead == 0xE1 && second >= 0x84 && second <= 0x87) ||
        (lead == 0xE3 && tail >= 0x84B0 && tail <= 0x868F) ||
        (lead == 0xEA && second >= 0xB0) || lead == 0xEB || lead == 0xEC ||
        (lead == 0xED && tail <= 0x9EA3)) {
      return true;
    }
  }
  return false;
}

bool Utf8HoldsKsCharacter(TextView utf8) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  for (std::size_t at = 0; at < utf8.size();) {
    const unsigned lead = bytes[at];
    const std::size_t length = LeadForms[lead].length;
    if (lead < 0x80 || length == 4) {  // ASCII, or a character past the plane
      at += length;
      continue;
    }
    if (at + length > utf8.size()) return false;
    char32_t character = lead & (length == 3 ? 0x0F : 0x1F);
    for (std::size_t k = 1; k < length; ++k) character = character << 6 | (bytes[at + k] & 0x3F);
    const unsigned code = KsCodeOfUnicode(character);
    if (code != NoCode && code >= 0x80) return true;
    at += length;
  }
  return false;
}

std::optional<UnicodeBytes> ConvertUtf8TextToKs(TextView utf8) {
  UnicodeBytes ks{.bytes = {}, .isKsCode = true};
  ks.bytes.reserve(utf8.size());  // KS Code is never longer than its UTF-8
  const std::optional<std::size_t> unfit =
      ConvertUtf8ToKs(utf8, [&](TextView piece) { ks.bytes.append(piece); });
  if (!unfit) return std::nullopt;
  ks.unfitCharacters = *unfit;
  return ks;
}

}  // namespace tavelnor
