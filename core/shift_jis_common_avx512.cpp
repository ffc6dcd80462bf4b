#include "core/shift_jis_common_avx512.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/byte_vectors.h"
#include "core/conv_entry_rows.h"
#include "core/lead_bytes.h"
#include "core/pair_starts.h"
#include "core/voicing_marks.h"

#if defined(__SSE2__)
TAVELNOR_AVX512_FILE

namespace tavelnor {
namespace {

using namespace voicing_marks;

// Each block is taken as two groups of 32 bytes, one 16-bit lane for each byte: the lane of a
// character's first byte holds the piece it writes, the lane of a byte below 0x80 that byte; a
// lane's size says how many of its bytes are written, and the written bytes of the whole group
// are then packed together. No lane writes more than two bytes: "<NA>", the piece of a pair, is
// written by the lanes of both its bytes.
constexpr std::size_t Groups = 2;
constexpr std::size_t Lanes = 32;
static_assert(Groups * Lanes == ByteBitsSize);

// For each group, the byte permute that makes a lane's entry number from the block's bytes:
// the second byte of a pair, or the byte itself, then the number of the first byte's row of
// entries.
constexpr auto EntryNumberPermutes = [] {
  std::array<std::array<unsigned char, 64>, Groups> permutes{};
  for (std::size_t group = 0; group < Groups; ++group) {
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
      permutes[group][2 * lane] = static_cast<unsigned char>(Lanes * group + lane);
      permutes[group][2 * lane + 1] = static_cast<unsigned char>(64 + Lanes * group + lane);
    }
  }
  return permutes;
}();
// The 16-bit halves of 32 entries of 32 bits, for a word permute of two vectors of them.
constexpr auto HalvesOfEntries = [] {
  std::array<std::array<std::uint16_t, Lanes>, 2> halves{};
  for (std::size_t lane = 0; lane < Lanes; ++lane) {
    halves[0][lane] = static_cast<std::uint16_t>(2 * lane);
    halves[1][lane] = static_cast<std::uint16_t>(2 * lane + 1);
  }
  return halves;
}();

// The entries of the one-byte characters come after those of every lead byte.
constexpr unsigned char OneByteRow = 60;
static_assert(ConvTable::EntryOf(0xFC, 0xFF) < ConvTable::EntryOf(0) &&
              ConvTable::EntryOf(0) == OneByteRow * 256u);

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
constexpr std::uint16_t LaneOf(unsigned code) {
  return static_cast<std::uint16_t>((code >> 8) | (code & 0xFF) << 8);
}
constexpr std::uint16_t LaneOf(char first, char second) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(first) |
                                    static_cast<unsigned char>(second) << 8);
}
// "<NA>" in the lanes of a pair's two bytes.
static_assert(NotAvailableMark.size() == 4);
constexpr std::uint16_t NotAvailableFirstLane = LaneOf(NotAvailableMark[0], NotAvailableMark[1]);
constexpr std::uint16_t NotAvailableSecondLane = LaneOf(NotAvailableMark[2], NotAvailableMark[3]);
// The standalone marks differ in one bit.
constexpr std::uint16_t SemiVoicingBit =
    LaneOf(StandaloneVoicingMark) ^ LaneOf(StandaloneSemiVoicingMark);
static_assert(std::popcount(SemiVoicingBit) == 1);
constexpr std::uint16_t KanaLeadInLane = KanaLeadByte | FirstListedSecond << 8;
constexpr std::uint16_t KanaLeadAndListedSecond = 0xFF | 0xC0 << 8;
constexpr std::uint16_t SecondByteOfLane = 0xFF00;
// A size in both bytes of a lane.
constexpr std::uint16_t SizeInLane(unsigned size) {
  return static_cast<std::uint16_t>(size * 0x0101u);
}
// Of three lanes a, b and c, c's bits choose between b's (set) and a's (clear).
constexpr int ChooseByThird = 0xD8;

// An entry is its piece, then its size and its kind.
static_assert(offsetof(ConvTable::Entry, piece) == 0 && offsetof(ConvTable::Entry, size) == 2 &&
              offsetof(ConvTable::Entry, kind) == 3 && sizeof(ConvTable::Entry) == 4);

TAVELNOR_AVX512 inline ByteBits MarkBytes(__m512i bytes) {
  return byte_vectors::BitsInRange(bytes, HalfWidthVoicingMark, HalfWidthSemiVoicingMark);
}

TAVELNOR_AVX512 inline ByteBits SemiMarkBytes(__m512i bytes) {
  return _mm512_cmpeq_epi8_mask(bytes,
                                _mm512_set1_epi8(static_cast<char>(HalfWidthSemiVoicingMark)));
}

// The bits of `bits` from `shift` on, one for each lane of a group.
inline __mmask32 LanesOf(ByteBits bits, int shift) {
  return static_cast<__mmask32>(bits >> shift);
}

// The entries of the characters of a few blocks, looked up one by one ahead of their use: a
// gather of sixteen lanes costs as much as sixteen loads, and more when few lanes are
// characters. The characters' entry numbers are packed together first.
constexpr std::size_t ChunkBlocks = 8;
constexpr std::size_t LookUpsAtOnce = 4;
struct ChunkEntries {
  std::uint16_t numbers[ChunkBlocks * ByteBitsSize + Lanes];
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
    const ByteBits leads = LeadByteBits(bytes);
    const ByteBits pairs = PairStarts(leads, firstIsSecond);
    const ByteBits characters =
        _mm512_movepi8_mask(bytes) & ~(pairs << 1 | ByteBits{firstIsSecond});
    chunk.pairs[index] = pairs;
    firstIsSecond = LastStartsPair(pairs);
    // The entry number of each byte: a row and a byte in it.
    const __m512i rows = LeadByteRows(bytes, leads, _mm512_set1_epi8(OneByteRow));
    const __m512i inRows = _mm512_mask_blend_epi8(leads, bytes, nextBytes);
#pragma GCC unroll 2
    for (std::size_t group = 0; group < Groups; ++group) {
      const __mmask32 characterLanes = LanesOf(characters, static_cast<int>(Lanes * group));
      const __m512i numbers = _mm512_permutex2var_epi8(
          inRows, _mm512_loadu_si512(EntryNumberPermutes[group].data()), rows);
      _mm512_storeu_si512(chunk.numbers + found,
                          _mm512_maskz_compress_epi16(characterLanes, numbers));
      found += static_cast<std::size_t>(std::popcount(characterLanes));
    }
  }
  // Four at a time, past the last character into numbers of 0.
  std::fill_n(chunk.numbers + found, LookUpsAtOnce, std::uint16_t{0});
  for (std::size_t character = 0; character < found; character += LookUpsAtOnce) {
#pragma GCC unroll 4
    for (std::size_t next = character; next < character + LookUpsAtOnce; ++next) {
      chunk.entries[next] = table[chunk.numbers[next]];
    }
  }
}

}  // namespace

TAVELNOR_AVX512 CommonStretch ConvertCommonCharactersAvx512(const char* first, std::size_t blocks,
                                                            const ConvTable::Entry* entries,
                                                            char* room) {
  const __m512i mergedVoiced = _mm512_loadu_si512(MergedSecondBytesByPermute.data());
  const __m512i mergedSemiVoiced = _mm512_loadu_si512(MergedSecondBytesByPermute.data() + 64);
  const __m512i lowHalves = _mm512_loadu_si512(HalvesOfEntries[0].data());
  const __m512i highHalves = _mm512_loadu_si512(HalvesOfEntries[1].data());
  // Each byte of a lane numbered, and, for a byte shuffle, a lane's first byte in both bytes.
  const __m512i byteOfLane = _mm512_set1_epi16(0x0100);
  const __m512i spreadFirstByte = _mm512_broadcast_i32x4(
      _mm_set_epi8(14, 14, 12, 12, 10, 10, 8, 8, 6, 6, 4, 4, 2, 2, 0, 0));
  const auto* const table = reinterpret_cast<const std::uint32_t*>(entries);

  char* out = room;
  const char* block = first;
  bool firstIsSecond = false;
  // The voicing marks at the first bytes of the block that merged with a character of the
  // block before, and the second byte of a pair whose "<NA>" it writes the end of; whether the
  // last character written is two bytes; "<NA>" was written.
  ByteBits mergedAhead = 0;
  ByteBits notAvailableAhead = 0;
  bool lastIsDouble = false;
  bool notAvailable = false;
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

    const ByteBits pairs = chunk.pairs[inChunk];
    const ByteBits seconds = pairs << 1 | ByteBits{firstIsSecond};
    const ByteBits high = _mm512_movepi8_mask(bytes);
    const ByteBits characters = high & ~seconds;
    const ByteBits oneByte = ~high & ~seconds;
    const ByteBits markBytes = MarkBytes(bytes);
    const ByteBits semiMarkBytes = SemiMarkBytes(bytes);
    const ByteBits marks = characters & markBytes;
    const ByteBits semiMarks = marks & semiMarkBytes;
    // The character after a pair is two bytes on, after a one-byte character one; the two
    // bytes after the block are looked at too.
    const auto followedBy = [&](ByteBits bytesOfBlock, auto isMark) {
      const ByteBits after = isMark(block[ByteBitsSize]);
      const ByteBits afterThat = isMark(block[ByteBitsSize + 1]);
      const ByteBits next = bytesOfBlock >> 1 | after << 63;
      const ByteBits nextButOne = bytesOfBlock >> 2 | after << 62 | afterThat << 63;
      return characters & ((pairs & nextButOne) | (~pairs & next));
    };
    ByteBits beforeMarks = followedBy(markBytes, [](char byte) {
      return IsVoicingMark(static_cast<unsigned char>(byte));
    });
    const ByteBits beforeSemiMarks = followedBy(semiMarkBytes, [](char byte) {
      return static_cast<unsigned char>(byte) == HalfWidthSemiVoicingMark;
    });
    // A mark past the stretch is the general way's, and so is the character it may merge with.
    if (lastBlock) {
      const ByteBits lastPair = pairs & ~(~ByteBits{0} >> 2);
      const ByteBits lastByte = ~pairs & ~(~ByteBits{0} >> 1);
      beforeMarks &= ~(lastPair | lastByte);
    }

    // Each lane's piece, and its size in both its bytes. A voicing mark that starts the
    // stretch has its character before it in the output already, and is the general way's.
    __m512i pieces[Groups];
    __m512i sizes[Groups];
    ByteBits stops = count == 0 ? marks & 1 : 0;
    ByteBits merging = 0;
    ByteBits notAvailablePairs = 0;
#pragma GCC unroll 2
    for (std::size_t group = 0; group < Groups; ++group) {
      const int shift = static_cast<int>(Lanes * group);
      const __mmask32 characterLanes = LanesOf(characters, shift);
      const __mmask32 markLanes = LanesOf(marks, shift);
      // The entries of the group's characters, in order, split into their pieces and the rest,
      // and spread to the characters' lanes.
      const __m512i firstEntries = _mm512_loadu_si512(chunk.entries + used);
      const __m512i laterEntries = _mm512_loadu_si512(chunk.entries + used + Lanes / 2);
      used += static_cast<std::size_t>(std::popcount(characterLanes));
      const __m512i bytesOfLanes = _mm512_cvtepu8_epi16(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + shift)));
      __m512i piece = _mm512_mask_expand_epi16(
          bytesOfLanes, characterLanes,
          _mm512_permutex2var_epi16(firstEntries, lowHalves, laterEntries));
      const __m512i sizeAndKind = _mm512_maskz_expand_epi16(
          characterLanes, _mm512_permutex2var_epi16(firstEntries, highHalves, laterEntries));
      // A byte below 0x80 is written, no second byte of a pair, and a character's entry says
      // how many bytes its piece has.
      __m512i size = _mm512_shuffle_epi8(sizeAndKind, spreadFirstByte);
      size = _mm512_mask_mov_epi16(size, LanesOf(oneByte, shift),
                                   _mm512_set1_epi16(SizeInLane(1)));
      // A listed kana before a mark becomes the merged kana: its second byte, less its bit 6
      // for the voicing mark, numbers the merged second byte.
      const __m512i semiMergeNumbers = _mm512_mask_mov_epi16(
          _mm512_xor_si512(piece, _mm512_set1_epi16(FirstListedSecond << 8)),
          LanesOf(beforeSemiMarks, shift), piece);
      const __m512i merged =
          _mm512_permutex2var_epi8(mergedVoiced, semiMergeNumbers, mergedSemiVoiced);
      __mmask32 mergingLanes = _mm512_mask_cmpeq_epi16_mask(
          LanesOf(beforeMarks, shift),
          _mm512_and_si512(piece, _mm512_set1_epi16(static_cast<short>(KanaLeadAndListedSecond))),
          _mm512_set1_epi16(static_cast<short>(KanaLeadInLane)));
      mergingLanes = _mm512_mask_cmpeq_epi16_mask(mergingLanes, size,
                                                  _mm512_set1_epi16(SizeInLane(2)));
      mergingLanes = _mm512_mask_test_epi16_mask(
          mergingLanes, merged, _mm512_set1_epi16(static_cast<short>(SecondByteOfLane)));
      piece = _mm512_mask_mov_epi16(
          piece, mergingLanes,
          _mm512_ternarylogic_epi32(piece, merged,
                                    _mm512_set1_epi16(static_cast<short>(SecondByteOfLane)),
                                    ChooseByThird));
      merging |= ByteBits{mergingLanes} << shift;
      // An empty target of a double-byte character is "<NA>", which begins in its lane. An
      // empty one past a stop is converted later all the same, so that its "<NA>" is written
      // either way.
      const __mmask32 emptyLanes = _mm512_mask_cmpeq_epi16_mask(
          LanesOf(pairs, shift), _mm512_srli_epi16(sizeAndKind, 8),
          _mm512_set1_epi16(static_cast<short>(ConvTable::TargetKind::Empty)));
      notAvailablePairs |= ByteBits{emptyLanes} << shift;
      piece = _mm512_mask_mov_epi16(piece, emptyLanes,
                                    _mm512_set1_epi16(static_cast<short>(NotAvailableFirstLane)));
      size = _mm512_mask_mov_epi16(size, emptyLanes, _mm512_set1_epi16(SizeInLane(2)));
      // A voicing mark stands alone unless the character before it takes it.
      piece = _mm512_mask_mov_epi16(
          piece, markLanes, _mm512_set1_epi16(static_cast<short>(LaneOf(StandaloneVoicingMark))));
      piece = _mm512_mask_mov_epi16(
          piece, LanesOf(semiMarks, shift),
          _mm512_xor_si512(piece, _mm512_set1_epi16(static_cast<short>(SemiVoicingBit))));
      size = _mm512_mask_mov_epi16(size, markLanes, _mm512_set1_epi16(SizeInLane(2)));
      stops |= ByteBits{_mm512_mask_cmpeq_epi16_mask(characterLanes & ~markLanes, size,
                                                     _mm512_setzero_si512())}
               << shift;
      pieces[group] = piece;
      sizes[group] = size;
    }
    // The marks that merged write nothing, and the second byte of a pair whose "<NA>" it ends
    // writes the end; those after the last bytes are in the next block.
    const ByteBits mergedMarks =
        ((merging & pairs) << 2) | ((merging & ~pairs) << 1) | mergedAhead;
    mergedAhead = ((merging & pairs) >> 62) | ((merging & ~pairs) >> 63);
    const ByteBits notAvailableEnds = notAvailablePairs << 1 | notAvailableAhead;
    notAvailableAhead = notAvailablePairs >> 63;
    notAvailable |= notAvailablePairs != 0;
    const ByteBits taken =
        stops == 0 ? ~ByteBits{0} : (ByteBits{1} << std::countr_zero(stops)) - 1;

    const ByteBits writing = taken & ~mergedMarks & (~seconds | notAvailableEnds);
    ByteBits doubles = 0;
#pragma GCC unroll 2
    for (std::size_t group = 0; group < Groups; ++group) {
      const int shift = static_cast<int>(Lanes * group);
      const __mmask32 endLanes = LanesOf(notAvailableEnds, shift);
      const __m512i piece = _mm512_mask_mov_epi16(
          pieces[group], endLanes, _mm512_set1_epi16(static_cast<short>(NotAvailableSecondLane)));
      __m512i size =
          _mm512_mask_mov_epi16(sizes[group], endLanes, _mm512_set1_epi16(SizeInLane(2)));
      size = _mm512_maskz_mov_epi16(LanesOf(writing, shift), size);
      doubles |= ByteBits{_mm512_cmpeq_epi16_mask(size, _mm512_set1_epi16(SizeInLane(2)))}
                 << shift;
      const __mmask64 bytesWritten = _mm512_cmplt_epu8_mask(byteOfLane, size);
      _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(bytesWritten, piece));
      out += std::popcount(bytesWritten);
    }
    // "<NA>" ends in a one-byte character.
    doubles &= ~notAvailableEnds;
    if (writing != 0) lastIsDouble = (doubles >> (63 - std::countl_zero(writing))) & 1;
    if (stops != 0 || lastBlock) [[unlikely]] {
      std::size_t took = 0;
      if (stops != 0) {
        took = static_cast<std::size_t>(std::countr_zero(stops));
      } else {
        // A pair that the last block's last byte starts is taken whole.
        took = ByteBitsSize + LastStartsPair(pairs);
        if (notAvailableAhead != 0) {
          std::memcpy(out, &NotAvailableSecondLane, sizeof NotAvailableSecondLane);
          out += sizeof NotAvailableSecondLane;
          lastIsDouble = false;
        }
      }
      return {static_cast<std::size_t>(block - first) + took, out,
              out == room ? nullptr : out - (lastIsDouble ? 2 : 1), notAvailable};
    }
    firstIsSecond = LastStartsPair(pairs);
  }
}

}  // namespace tavelnor

#endif
