#include "core/shift_jis_common_avx512.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/pair_starts.h"
#include "core/voicing_marks.h"

#if defined(__SSE2__)
// GCC 12's AVX-512 header leaves the unused results of its unmasked forms undefined on purpose,
// and then warns about them where they are inlined.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#define TAVELNOR_AVX512 \
  __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,popcnt")))

namespace tavelnor {
namespace {

using namespace voicing_marks;

// Each block is taken as four groups of sixteen bytes, one 32-bit lane for each byte: the lane
// of a character's first byte holds its entry, then the piece it writes, the lane of a byte
// below 0x80 that byte; a lane's size says how many of its bytes are written, and the
// written bytes of the whole group are then packed together.
constexpr std::size_t Groups = 4;
constexpr std::size_t Lanes = 16;
static_assert(Groups * Lanes == ByteBitsSize);

// For each group, the byte permute that makes a lane's entry number from the block's bytes:
// the second byte of a pair, or the byte itself, then the number of the first byte's row of
// entries.
constexpr auto EntryNumberPermutes = [] {
  std::array<std::array<unsigned char, 64>, Groups> permutes{};
  for (std::size_t group = 0; group < Groups; ++group) {
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
      permutes[group][4 * lane] = static_cast<unsigned char>(Lanes * group + lane);
      permutes[group][4 * lane + 1] = static_cast<unsigned char>(64 + Lanes * group + lane);
    }
  }
  return permutes;
}();
constexpr std::uint64_t LowTwoBytesOfLanes = 0x3333333333333333u;

// The rows of entries, as ConvTable::EntryOf numbers them: 256 entries for each lead byte, from
// 0x81 and from 0xE0, then those of the one-byte characters.
constexpr unsigned char FirstLowLead = 0x81;
constexpr unsigned char LastLowLead = 0x9F;
constexpr unsigned char FirstHighLead = 0xE0;
constexpr unsigned char LastHighLead = 0xFC;
constexpr unsigned char HighLeadRowBase = FirstHighLead - (LastLowLead - FirstLowLead + 1);
constexpr unsigned char OneByteRow = 60;
static_assert(IsLeadByte(FirstLowLead) && IsLeadByte(LastLowLead) && !IsLeadByte(LastLowLead + 1) &&
              IsLeadByte(FirstHighLead) && IsLeadByte(LastHighLead) &&
              !IsLeadByte(FirstHighLead - 1) && !IsLeadByte(LastHighLead + 1));
static_assert(ConvTable::EntryOf(LastHighLead, 0xFF) < ConvTable::EntryOf(0) &&
              ConvTable::EntryOf(0) == OneByteRow * 256u &&
              ConvTable::EntryOf(FirstHighLead, 0) == (FirstHighLead - HighLeadRowBase) * 256u);

// The second bytes of the merged kana, looked up by one byte permute of 128 bytes: those made
// with the voicing mark, then those made with the semi-voicing mark, for the second bytes
// 0x40-0x7F of the listed kana.
constexpr unsigned char FirstListedSecond = 0x40;
constexpr auto MergedSecondBytesByPermute = [] {
  std::array<unsigned char, 128> merged{};
  for (std::size_t row = 0; row < 2; ++row) {
    for (std::size_t second = 0; second < 64; ++second) {
      merged[64 * row + second] = MergedSecondBytes[row][FirstListedSecond + second];
    }
  }
  return merged;
}();
constexpr bool ListedSecondBytesArePermuted() {
  for (const auto& row : MergedSecondBytes) {
    for (std::size_t second = 0; second < row.size(); ++second) {
      if (row[second] != 0 && (second < FirstListedSecond || second >= FirstListedSecond + 64)) {
        return false;
      }
    }
  }
  return true;
}
static_assert(ListedSecondBytesArePermuted());

// A lane of one character's bytes, the first in the lowest byte.
constexpr std::uint32_t LaneOf(unsigned code) { return (code >> 8) | (code & 0xFF) << 8; }
constexpr std::uint32_t NotAvailableLane = NotAvailableMark[0] | NotAvailableMark[1] << 8 |
                                           NotAvailableMark[2] << 16 |
                                           static_cast<std::uint32_t>(NotAvailableMark[3]) << 24;
static_assert(NotAvailableMark.size() == 4);
// The standalone marks differ in one bit.
constexpr std::uint32_t SemiVoicingBit =
    LaneOf(StandaloneVoicingMark) ^ LaneOf(StandaloneSemiVoicingMark);
static_assert(std::popcount(SemiVoicingBit) == 1);
constexpr std::uint32_t KanaLeadInLane = KanaLeadByte | FirstListedSecond << 8;
constexpr std::uint32_t KanaLeadAndListedSecond = 0xFF | 0xC0 << 8;
constexpr std::uint32_t SecondByteOfLane = 0xFF00;
// A size in every byte of a lane.
constexpr std::uint32_t SizeInLane(unsigned size) { return size * 0x01010101u; }
// Of three lanes a, b and c, c's bits choose between b's (set) and a's (clear).
constexpr int ChooseByThird = 0xD8;

// An entry's size and kind, in the lane that holds it.
constexpr int EntrySizeByte = 2;
constexpr int EntryKindShift = 24;
static_assert(offsetof(ConvTable::Entry, size) == EntrySizeByte &&
              offsetof(ConvTable::Entry, kind) == EntryKindShift / 8 &&
              sizeof(ConvTable::Entry) == 4);

TAVELNOR_AVX512 inline ByteBits InRange(__m512i bytes, unsigned char low, unsigned char high) {
  return _mm512_cmple_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8(static_cast<char>(low))),
                                _mm512_set1_epi8(static_cast<char>(high - low)));
}

TAVELNOR_AVX512 inline ByteBits MarkBytes(__m512i bytes) {
  return InRange(bytes, HalfWidthVoicingMark, HalfWidthSemiVoicingMark);
}

TAVELNOR_AVX512 inline ByteBits SemiMarkBytes(__m512i bytes) {
  return _mm512_cmpeq_epi8_mask(bytes,
                                _mm512_set1_epi8(static_cast<char>(HalfWidthSemiVoicingMark)));
}

// Sixteen bits of `bits` from `shift` on, one for each lane of a group.
inline __mmask16 LanesOf(ByteBits bits, int shift) {
  return static_cast<__mmask16>(bits >> shift);
}

// The entries of the characters of a few blocks, looked up one by one ahead of their use: a
// gather of sixteen lanes costs as much as sixteen loads, and more when few lanes are
// characters. The characters' entry numbers are packed together first.
constexpr std::size_t ChunkBlocks = 8;
struct ChunkEntries {
  std::uint32_t numbers[ChunkBlocks * ByteBitsSize + Lanes];
  std::uint32_t entries[ChunkBlocks * ByteBitsSize + Lanes];
  // The pair starts of each block.
  ByteBits pairs[ChunkBlocks];
};

// Looks up the entries of the characters of `count` blocks from `block`, the first of which
// begins with the second byte of a pair when `firstIsSecond`.
TAVELNOR_AVX512 inline void LookUpEntries(const char* block, std::size_t count, bool firstIsSecond,
                                          const std::uint32_t* table, ChunkEntries& chunk) {
  std::size_t found = 0;
  for (std::size_t index = 0; index < count; ++index, block += ByteBitsSize) {
    const __m512i bytes = _mm512_loadu_si512(block);
    const __m512i nextBytes = _mm512_loadu_si512(block + 1);
    const ByteBits leads = InRange(bytes, FirstLowLead, LastLowLead) |
                           InRange(bytes, FirstHighLead, LastHighLead);
    const ByteBits pairs = PairStarts(leads, firstIsSecond);
    const ByteBits characters =
        _mm512_movepi8_mask(bytes) & ~(pairs << 1 | ByteBits{firstIsSecond});
    chunk.pairs[index] = pairs;
    firstIsSecond = LastStartsPair(pairs);
    // The entry number of each byte: a row and a byte in it.
    const __m512i rowBases = _mm512_mask_blend_epi8(
        _mm512_cmple_epu8_mask(bytes, _mm512_set1_epi8(static_cast<char>(LastLowLead))),
        _mm512_set1_epi8(static_cast<char>(HighLeadRowBase)),
        _mm512_set1_epi8(static_cast<char>(FirstLowLead)));
    const __m512i rows =
        _mm512_mask_sub_epi8(_mm512_set1_epi8(OneByteRow), leads, bytes, rowBases);
    const __m512i inRows = _mm512_mask_blend_epi8(leads, bytes, nextBytes);
#pragma GCC unroll 4
    for (std::size_t group = 0; group < Groups; ++group) {
      const __mmask16 characterLanes = LanesOf(characters, static_cast<int>(Lanes * group));
      const __m512i numbers = _mm512_maskz_permutex2var_epi8(
          LowTwoBytesOfLanes, inRows, _mm512_loadu_si512(EntryNumberPermutes[group].data()),
          rows);
      _mm512_storeu_si512(chunk.numbers + found,
                          _mm512_maskz_compress_epi32(characterLanes, numbers));
      found += static_cast<std::size_t>(std::popcount(characterLanes));
    }
  }
  for (std::size_t character = 0; character < found; ++character) {
    chunk.entries[character] = table[chunk.numbers[character]];
  }
}

}  // namespace

TAVELNOR_AVX512 CommonStretch ConvertCommonCharactersAvx512(const char* first, std::size_t blocks,
                                                            const ConvTable::Entry* entries,
                                                            char* room) {
  const __m512i mergedVoiced = _mm512_loadu_si512(MergedSecondBytesByPermute.data());
  const __m512i mergedSemiVoiced = _mm512_loadu_si512(MergedSecondBytesByPermute.data() + 64);
  // Each byte of a lane numbered, and, for a byte shuffle, the size byte of a lane's entry in
  // every byte of the lane.
  const __m512i byteOfLane = _mm512_set1_epi32(0x03020100);
  const auto sizeByteOfLane = [](unsigned lane) {
    return static_cast<int>(SizeInLane(4 * lane + EntrySizeByte));
  };
  const __m512i spreadSize = _mm512_broadcast_i32x4(_mm_set_epi32(
      sizeByteOfLane(3), sizeByteOfLane(2), sizeByteOfLane(1), sizeByteOfLane(0)));
  const auto* const table = reinterpret_cast<const std::uint32_t*>(entries);

  char* out = room;
  const char* block = first;
  bool firstIsSecond = false;
  // The voicing marks at the first bytes of the block that merged with a character of the
  // block before; whether the last character written is two bytes; "<NA>" was written.
  ByteBits mergedAhead = 0;
  bool lastIsDouble = false;
  __mmask16 notAvailable = 0;
  ChunkEntries chunk;
  std::size_t used = 0;
  for (std::size_t count = 0;; ++count, block += ByteBitsSize) {
    const std::size_t inChunk = count % ChunkBlocks;
    if (inChunk == 0) {
      LookUpEntries(block, std::min(ChunkBlocks, blocks - count), firstIsSecond, table, chunk);
      used = 0;
    }
    const bool lastBlock = count + 1 == blocks;
    const __m512i bytes = _mm512_loadu_si512(block);
    const __m512i nextBytes = _mm512_loadu_si512(block + 1);
    const __m512i afterNextBytes = _mm512_loadu_si512(block + 2);

    const ByteBits pairs = chunk.pairs[inChunk];
    const ByteBits seconds = pairs << 1 | ByteBits{firstIsSecond};
    const ByteBits characters = _mm512_movepi8_mask(bytes) & ~seconds;
    const ByteBits oneByte = ~_mm512_movepi8_mask(bytes) & ~seconds;
    const ByteBits marks = characters & MarkBytes(bytes);
    const ByteBits semiMarks = marks & SemiMarkBytes(bytes);
    // The character after a pair is two bytes on, after a one-byte character one.
    ByteBits beforeMarks =
        characters & ((pairs & MarkBytes(afterNextBytes)) | (~pairs & MarkBytes(nextBytes)));
    const ByteBits beforeSemiMarks = characters & ((pairs & SemiMarkBytes(afterNextBytes)) |
                                                   (~pairs & SemiMarkBytes(nextBytes)));
    // A mark past the stretch is the general way's, and so is the character it may merge with.
    if (lastBlock) {
      const ByteBits lastPair = pairs & ~(~ByteBits{0} >> 2);
      const ByteBits lastByte = ~pairs & ~(~ByteBits{0} >> 1);
      beforeMarks &= ~(lastPair | lastByte);
    }

    // Each lane's piece, and its size in each of its bytes. A voicing mark that starts the
    // stretch has its character before it in the output already, and is the general way's.
    __m512i pieces[Groups];
    __m512i sizes[Groups];
    ByteBits stops = count == 0 ? marks & 1 : 0;
    ByteBits merging = 0;
#pragma GCC unroll 4
    for (std::size_t group = 0; group < Groups; ++group) {
      const int shift = static_cast<int>(Lanes * group);
      const __mmask16 characterLanes = LanesOf(characters, shift);
      const __mmask16 markLanes = LanesOf(marks, shift);
      const __m512i bytesOfLanes =
          _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + shift)));
      __m512i piece = _mm512_mask_expand_epi32(bytesOfLanes, characterLanes,
                                               _mm512_loadu_si512(chunk.entries + used));
      used += static_cast<std::size_t>(std::popcount(characterLanes));
      // A byte below 0x80 is written, no second byte of a pair, and a character's entry says
      // how many bytes its piece has.
      __m512i size = _mm512_shuffle_epi8(piece, spreadSize);
      size = _mm512_maskz_mov_epi32(characterLanes, size);
      size = _mm512_mask_mov_epi32(size, LanesOf(oneByte, shift), _mm512_set1_epi32(SizeInLane(1)));
      // An empty target of a double-byte character is "<NA>". An empty one past a stop is
      // converted later all the same, so that its "<NA>" is written either way.
      const __mmask16 emptyLanes = _mm512_mask_cmpeq_epi32_mask(
          LanesOf(pairs, shift), _mm512_srli_epi32(piece, EntryKindShift),
          _mm512_set1_epi32(static_cast<int>(ConvTable::TargetKind::Empty)));
      piece = _mm512_mask_mov_epi32(piece, emptyLanes, _mm512_set1_epi32(NotAvailableLane));
      notAvailable |= emptyLanes;
      // A voicing mark stands alone unless the character before it takes it.
      piece = _mm512_mask_mov_epi32(piece, markLanes,
                                    _mm512_set1_epi32(LaneOf(StandaloneVoicingMark)));
      piece = _mm512_mask_xor_epi32(piece, LanesOf(semiMarks, shift), piece,
                                    _mm512_set1_epi32(SemiVoicingBit));
      size = _mm512_mask_mov_epi32(size, markLanes, _mm512_set1_epi32(SizeInLane(2)));
      stops |= ByteBits{_mm512_mask_cmpeq_epi32_mask(characterLanes & ~markLanes, size,
                                                     _mm512_setzero_si512())}
               << shift;
      // A listed kana before a mark becomes the merged kana: its second byte, less its bit 6
      // for the voicing mark, numbers the merged second byte.
      const __m512i mergedNumbers =
          _mm512_mask_xor_epi32(piece, static_cast<__mmask16>(~LanesOf(beforeSemiMarks, shift)),
                                piece, _mm512_set1_epi32(FirstListedSecond << 8));
      const __m512i merged =
          _mm512_permutex2var_epi8(mergedVoiced, mergedNumbers, mergedSemiVoiced);
      __mmask16 mergingLanes = _mm512_mask_cmpeq_epi32_mask(
          LanesOf(beforeMarks, shift),
          _mm512_and_si512(piece, _mm512_set1_epi32(KanaLeadAndListedSecond)),
          _mm512_set1_epi32(KanaLeadInLane));
      mergingLanes = _mm512_mask_cmpeq_epi32_mask(mergingLanes, size,
                                                  _mm512_set1_epi32(SizeInLane(2)));
      mergingLanes =
          _mm512_mask_test_epi32_mask(mergingLanes, merged, _mm512_set1_epi32(SecondByteOfLane));
      piece = _mm512_mask_ternarylogic_epi32(piece, mergingLanes, merged,
                                             _mm512_set1_epi32(SecondByteOfLane), ChooseByThird);
      merging |= ByteBits{mergingLanes} << shift;
      pieces[group] = piece;
      sizes[group] = size;
    }
    // The marks that merged write nothing; those after the last bytes are in the next block.
    const ByteBits mergedMarks =
        ((merging & pairs) << 2) | ((merging & ~pairs) << 1) | mergedAhead;
    mergedAhead = ((merging & pairs) >> 62) | ((merging & ~pairs) >> 63);
    const ByteBits taken =
        stops == 0 ? ~ByteBits{0} : (ByteBits{1} << std::countr_zero(stops)) - 1;

    const ByteBits writing = taken & ~seconds & ~mergedMarks;
    ByteBits doubles = 0;
#pragma GCC unroll 4
    for (std::size_t group = 0; group < Groups; ++group) {
      const int shift = static_cast<int>(Lanes * group);
      const __m512i size = _mm512_maskz_mov_epi32(LanesOf(writing, shift), sizes[group]);
      doubles |= ByteBits{_mm512_cmpeq_epi32_mask(size, _mm512_set1_epi32(SizeInLane(2)))}
                 << shift;
      const __mmask64 bytesWritten = _mm512_cmplt_epu8_mask(byteOfLane, size);
      _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(bytesWritten, pieces[group]));
      out += std::popcount(bytesWritten);
    }
    if (writing != 0) lastIsDouble = (doubles >> (63 - std::countl_zero(writing))) & 1;
    if (stops != 0 || lastBlock) [[unlikely]] {
      // A pair that the last block's last byte starts is taken whole.
      const std::size_t took = stops != 0 ? static_cast<std::size_t>(std::countr_zero(stops))
                                          : ByteBitsSize + LastStartsPair(pairs);
      return {static_cast<std::size_t>(block - first) + took, out,
              out == room ? nullptr : out - (lastIsDouble ? 2 : 1), notAvailable != 0};
    }
    firstIsSecond = LastStartsPair(pairs);
  }
}

}  // namespace tavelnor

#endif
