#include "core/conv_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "core/byte_vectors.h"
#include "core/byte_word.h"
#include "core/comma_separated_fields.h"
#include "core/conv_entry_rows.h"
#include "core/cp932_twins.h"
#include "core/error_kinds.h"
#include "core/ks_pair.h"
#include "core/lead_bytes.h"
#include "core/pair_starts.h"

#if defined(__SSE2__)
TAVELNOR_AVX512_FILE
#endif

namespace tavelnor {

ConvTableRefused::ConvTableRefused(int number, const std::string& path,
                                   const std::string& systemReason)
    : TavelnorError(number, path + ": " + systemReason), path_(path), systemReason_(systemReason) {}

ConvTableRefused::ConvTableRefused(int number, const std::string& path, FilterMessage reason)
    : TavelnorError(number,
                    path + ": " + std::string(TextOf(reason, MessageLanguage::English))),
      path_(path),
      reason_(reason) {}

std::string ConvTableRefused::Reason(MessageLanguage language) const {
  return reason_ ? std::string(TextOf(*reason_, language)) : systemReason_;
}

namespace {

[[noreturn]] void Refuse(int number, const std::string& path, const std::string& systemReason) {
  throw ConvTableRefused(number, path, systemReason);
}

[[noreturn]] void Refuse(int number, const std::string& path, FilterMessage reason) {
  throw ConvTableRefused(number, path, reason);
}

// Closed on every path out.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { ::close(descriptor_); }
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// A path is looked at before it is opened, and refused where it cannot be found or is no
// regular file: opening a pipe or a device can wake or change what is at its other end.
void RefuseUnlessRegularFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) Refuse(ErrFileNotFound, path, error.message());
  if (status.type() != std::filesystem::file_type::regular) {
    Refuse(ErrFileNotFound, path, FilterMessage::ConvTableNotRegular);
  }
}

constexpr std::uint32_t BytesOf(const ConvTable::Entry& entry) {
  return std::bit_cast<std::uint32_t>(entry);
}

// A double-byte character's entry for an empty target, and the bytes after the piece of one
// for a target of one double-byte character.
constexpr std::uint32_t EmptyDoubleByteEntry =
    BytesOf({{0, 0}, NotAvailableMark.size(), ConvTable::TargetKind::Empty});
constexpr std::uint32_t CharacterEntryRest =
    BytesOf({{0, 0}, 2, ConvTable::TargetKind::Character});

// The bytes of a block of ByteBitsSize bytes that the common lines are made of: a bit for
// each byte. `plain` marks the bytes from 0x40 on, none of which is a separator, a space or a
// quote.
struct LineMarks {
  ByteBits leads = 0;
  ByteBits plain = 0;
  ByteBits commas = 0;
  ByteBits carriageReturns = 0;
  ByteBits lineFeeds = 0;
};

#if defined(__SSE2__)
// The marks found in byte vectors of `Isa`.
template <typename Isa>
struct VectorMarks {
  [[gnu::always_inline]] static LineMarks Of(const char* block) {
    using Bytes = typename Isa::Bytes;
    constexpr std::size_t Size = sizeof(Bytes);
    LineMarks marks;
#pragma GCC unroll 4
    for (std::size_t part = 0; part < ByteBitsSize / Size; ++part) {
      Bytes bytes;
      byte_vectors::Load(bytes, block + part * Size);
      Bytes leads;
      LeadBytesIn(leads, bytes);
      const std::size_t shift = part * Size;
      marks.leads |= Isa::BitsOf(leads) << shift;
      marks.plain |= Isa::BitsOf((Bytes)(bytes >= 0x40)) << shift;
      marks.commas |= Isa::BitsOf((Bytes)(bytes == ',')) << shift;
      marks.carriageReturns |= Isa::BitsOf((Bytes)(bytes == '\r')) << shift;
      marks.lineFeeds |= Isa::BitsOf((Bytes)(bytes == '\n')) << shift;
    }
    return marks;
  }
};
#else
// The marks found with plain integer arithmetic, for a processor without byte vectors.
struct WordMarks {
  static LineMarks Of(const char* block) {
    const TextView bytes(block, ByteBitsSize);
    const auto equalTo = [](unsigned char byte) {
      return [byte](ByteWord word) { return BytesEqualTo(word, byte); };
    };
    const auto plain = [](ByteWord word) {
      return BytesInRange(word, 0x40, 0x7F) | (word & HighBits);
    };
    return {MarkedBits(bytes, LeadBytesOf), MarkedBits(bytes, plain),
            MarkedBits(bytes, equalTo(',')), MarkedBits(bytes, equalTo('\r')),
            MarkedBits(bytes, equalTo('\n'))};
  }
};
#endif

// How far the reading of the pairs has come: how many it read, and the number from which on no
// entry of a double-byte character has been taken yet. The shipped file's lines come in the
// order of their sources, so a block whose sources rise from that number takes them all with no
// look at what its entries hold.
struct PairsRead {
  std::size_t count = 0;
  std::size_t untakenFrom = 0;
};

// The number of the entry of the double-byte source that a line begins with.
inline std::size_t SourceEntryAt(const char* line) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(line);
  return ConvEntryBase[bytes[0]] + bytes[1];
}

// The lines a block holds, found from its marks: each starts at a bit of `lines`, and the
// target of those set in `characterTargets` is one double-byte character, of the others empty.
// Takes the entries of their sources that no earlier pair took, in their order.
struct ScalarLines {
  static void Take(const char* block, ByteBits lines, ByteBits characterTargets,
                   ConvTable::Entry* entries, PairsRead& read) {
    for (; lines != 0; lines &= lines - 1) {
      const auto start = static_cast<unsigned>(std::countr_zero(lines));
      const char* const line = block + start;
      const std::size_t number = SourceEntryAt(line);
      ConvTable::Entry& entry = entries[number];
      std::uint32_t character = 0;
      std::memcpy(&character, line + 3, 2);
      const std::uint32_t taken =
          (characterTargets >> start) & 1 ? character | CharacterEntryRest : EmptyDoubleByteEntry;
      // The first pair wins.
      if (entry.kind == ConvTable::TargetKind::None) std::memcpy(&entry, &taken, sizeof taken);
      read.untakenFrom = std::max(read.untakenFrom, number + 1);
    }
  }
};

// Lines of the shipped file's shape, a double-byte source, a comma, a target that is empty or
// one double-byte character, and CR LF or LF, are found a block at a time from the bits of the
// bytes they are made of, and taken into `entries` with no branch on which of these a line is:
// the shipped file mixes them at random. They are read as the general reader reads them, and
// any other line is left to it. Gives where the lines taken end, which is `at` when the first
// line is not of that shape; `read` counts them. The blocks follow each other whatever they
// hold, so that none waits for the one before, and the lines that begin in a block may end in
// the next; a block and the one after it may reach past `size` into bytes that are none of the
// marked ones.
template <typename Marks, typename Lines>
[[gnu::always_inline]] inline std::size_t TakeCommonLinesWith(const char* bytes, std::size_t at,
                                                              std::size_t size, PairsRead& read,
                                                              ConvTable::Entry* entries) {
  PairsRead now = read;
  LineMarks marks = Marks::Of(bytes + at);
  // A line begins where the lines are looked for, and after each line feed.
  ByteBits startsBefore = 1;
  while (now.count < ConvDoubleBytePairs && at < size) {
    const char* const block = bytes + at;
    const LineMarks after = Marks::Of(block + ByteBitsSize);
    // A line's bytes, by their offsets from its start, are found shifted down to it, those of
    // the next block shifted in. A double-byte character and a line end, CR LF or LF, are
    // marked at their first byte; of the next block's, only the first few bits are needed.
    const auto down = [](ByteBits bits, ByteBits next, unsigned offset) {
      return bits >> offset | next << (ByteBitsSize - offset);
    };
    const ByteBits characters = marks.leads & down(marks.plain, after.plain, 1);
    const ByteBits nextCharacters = after.leads & after.plain >> 1;
    const ByteBits lineEnds =
        (marks.carriageReturns & down(marks.lineFeeds, after.lineFeeds, 1)) | marks.lineFeeds;
    const ByteBits nextLineEnds = (after.carriageReturns & after.lineFeeds >> 1) | after.lineFeeds;
    const ByteBits starts = startsBefore | marks.lineFeeds << 1;
    const ByteBits sources = characters & down(marks.commas, after.commas, 2);
    const ByteBits emptyTargets = sources & down(lineEnds, nextLineEnds, 3);
    const ByteBits characterTargets = sources & down(characters, nextCharacters, 3) &
                                      down(lineEnds, nextLineEnds, 5);
    // The lines before the first one of another shape.
    const ByteBits other = starts & ~(emptyTargets | characterTargets);
    ByteBits lines = starts & ((other & (0 - other)) - 1);
    std::size_t next =
        other == 0 ? ByteBitsSize : static_cast<std::size_t>(std::countr_zero(other));
    // Near the last double-byte pair, that pair and the lines past it are left to the general
    // reader: the reading then stops where a line starts, also when the last pair's line runs
    // into the next block.
    if (const std::size_t left = ConvDoubleBytePairs - now.count; left < ByteBitsSize) {
      ByteBits past = lines;
      for (std::size_t line = 1; line < left && past != 0; ++line) past &= past - 1;
      if (past != 0) {
        next = static_cast<std::size_t>(std::countr_zero(past));
        lines ^= past;
      }
    }
    if (lines != 0) Lines::Take(block, lines, characterTargets, entries, now);
    now.count += static_cast<std::size_t>(std::popcount(lines));
    if (next != ByteBitsSize) {
      at += next;
      break;
    }
    // The next block's place does not wait for this one's lines.
    at += ByteBitsSize;
    startsBefore = marks.lineFeeds >> (ByteBitsSize - 1);
    marks = after;
  }
  read = now;
  return at;
}

#if defined(__SSE2__)
// The marks straight from AVX-512 comparisons, which give a bit for each byte.
struct Avx512Marks {
  TAVELNOR_AVX512 static LineMarks Of(const char* block) {
    const __m512i bytes = _mm512_loadu_si512(block);
    return {LeadByteBits(bytes),
            _mm512_cmpge_epu8_mask(bytes, _mm512_set1_epi8(0x40)), EqualTo(bytes, ','),
            EqualTo(bytes, '\r'), EqualTo(bytes, '\n')};
  }

 private:
  [[gnu::always_inline]] TAVELNOR_AVX512 static ByteBits EqualTo(__m512i bytes, char byte) {
    return _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(byte));
  }
};

// Each byte's offset in a block, the bytes' own numbers.
constexpr auto ByteOffsets = [] {
  std::array<unsigned char, ByteBitsSize> offsets{};
  for (std::size_t offset = 0; offset < offsets.size(); ++offset) {
    offsets[offset] = static_cast<unsigned char>(offset);
  }
  return offsets;
}();
// A block holds at most sixteen whole lines, the shortest being four bytes: a 32-bit lane for
// each, in their order.
constexpr std::size_t LineLanes = 16;
static_assert(ByteBitsSize / 4 == LineLanes);
constexpr auto LinesInLanes = [] {
  std::array<unsigned char, 4 * LineLanes> lines{};
  for (std::size_t byte = 0; byte < lines.size(); ++byte) {
    lines[byte] = static_cast<unsigned char>(byte / 4);
  }
  return lines;
}();
// A line's start offset is below 64, which leaves its high bit to mark a character target.
constexpr unsigned char CharacterTargetBit = 0x80;
static_assert(ByteBitsSize <= CharacterTargetBit);
constexpr std::uint64_t LowTwoBytesOfLanes = 0x3333333333333333u;
constexpr std::uint64_t LeadByteOfLanes = 0x2222222222222222u;
// Added to a line's start in each byte of its lane: the offsets of the source's second byte
// and lead byte, and those of the target's two bytes.
constexpr int SourceOffsets = 1 | 0 << 8;
constexpr int TargetOffsets = 3 | 4 << 8;

// A block's lines taken at once when their sources rise from the first untaken entry, which
// makes every entry theirs: their bytes packed into lanes by byte compression and permutes, and
// their entries written by a masked store for each stretch of consecutive sources (the shipped
// file's lines run through the characters in order). Any other block is taken line by line.
struct Avx512Lines {
  TAVELNOR_AVX512 static void Take(const char* block, ByteBits lines, ByteBits characterTargets,
                                   ConvTable::Entry* entries, PairsRead& read) {
    // The block and the next one, which the lines that begin near the block's end reach into.
    const __m512i bytes = _mm512_loadu_si512(block);
    const __m512i nextBytes = _mm512_loadu_si512(block + ByteBitsSize);
    const __m512i offsets = _mm512_loadu_si512(ByteOffsets.data());
    const __m512i starts =
        _mm512_mask_add_epi8(offsets, characterTargets, offsets,
                             _mm512_set1_epi8(static_cast<char>(CharacterTargetBit)));
    const __m512i lineStarts = _mm512_permutexvar_epi8(
        _mm512_loadu_si512(LinesInLanes.data()), _mm512_maskz_compress_epi8(lines, starts));
    const int count = std::popcount(lines);
    const unsigned pastLines = 1u << count;
    const auto lineLanes = static_cast<__mmask16>(pastLines - 1);
    // Each lane's second byte and lead byte, then the lead byte's row in its place.
    const __m512i sourceBytes = _mm512_maskz_permutex2var_epi8(
        LowTwoBytesOfLanes, bytes, _mm512_add_epi8(lineStarts, _mm512_set1_epi32(SourceOffsets)),
        nextBytes);
    const __m512i numbers = LeadByteRows(sourceBytes, LeadByteOfLanes, sourceBytes);
    // The lowest number each line's source may have: past the one before, the first past every
    // entry taken.
    const __m512i lowest =
        _mm512_alignr_epi32(_mm512_add_epi32(numbers, _mm512_set1_epi32(1)),
                            _mm512_set1_epi32(static_cast<int>(read.untakenFrom)), LineLanes - 1);
    if (_mm512_mask_cmplt_epu32_mask(lineLanes, numbers, lowest) != 0) [[unlikely]] {
      ScalarLines::Take(block, lines, characterTargets, entries, read);
      return;
    }
    const __mmask16 characterLanes = _mm512_mask_test_epi32_mask(
        lineLanes, lineStarts, _mm512_set1_epi32(CharacterTargetBit));
    const __m512i characters = _mm512_maskz_permutex2var_epi8(
        LowTwoBytesOfLanes, bytes, _mm512_add_epi8(lineStarts, _mm512_set1_epi32(TargetOffsets)),
        nextBytes);
    const __m512i taken = _mm512_mask_or_epi32(
        _mm512_set1_epi32(static_cast<int>(EmptyDoubleByteEntry)), characterLanes, characters,
        _mm512_set1_epi32(static_cast<int>(CharacterEntryRest)));
    // A stretch begins at the first line and at each line whose source is not the next one.
    // Where the first and the last line's entries lie is read from the block's bytes, sooner
    // than out of the lanes.
    unsigned later = _mm512_mask_cmpneq_epu32_mask(lineLanes, numbers, lowest);
    const unsigned firstEnd = later != 0 ? later & (0u - later) : pastLines;
    _mm512_mask_storeu_epi32(entries + SourceEntryAt(block + std::countr_zero(lines)),
                             static_cast<__mmask16>(firstEnd - 1), taken);
    while (later != 0) [[unlikely]] {
      const auto first = static_cast<unsigned>(std::countr_zero(later));
      later &= later - 1;
      const unsigned end = later != 0 ? later & (0u - later) : pastLines;
      _mm512_mask_storeu_epi32(entries + (NumberInLane(numbers, first) - first),
                               static_cast<__mmask16>(end - (1u << first)), taken);
    }
    read.untakenFrom =
        SourceEntryAt(block + (ByteBitsSize - 1 - std::countl_zero(lines))) + 1;
  }

 private:
  [[gnu::always_inline]] TAVELNOR_AVX512 static std::uint32_t NumberInLane(__m512i numbers,
                                                                           unsigned lane) {
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm512_castsi512_si128(
        _mm512_permutexvar_epi32(_mm512_set1_epi32(static_cast<int>(lane)), numbers))));
  }
};

std::size_t TakeCommonLinesSse2(const char* bytes, std::size_t at, std::size_t size,
                                PairsRead& read, ConvTable::Entry* entries) {
  return TakeCommonLinesWith<VectorMarks<byte_vectors::Sse2>, ScalarLines>(bytes, at, size,
                                                                           read, entries);
}
__attribute__((target("avx2"))) std::size_t TakeCommonLinesAvx2(const char* bytes,
                                                                std::size_t at, std::size_t size,
                                                                PairsRead& read,
                                                                ConvTable::Entry* entries) {
  return TakeCommonLinesWith<VectorMarks<byte_vectors::Avx2>, ScalarLines>(bytes, at, size,
                                                                           read, entries);
}
TAVELNOR_AVX512 std::size_t TakeCommonLinesAvx512(const char* bytes, std::size_t at,
                                                  std::size_t size, PairsRead& read,
                                                  ConvTable::Entry* entries) {
  return TakeCommonLinesWith<Avx512Marks, Avx512Lines>(bytes, at, size, read, entries);
}
#endif

std::size_t TakeCommonLines(const char* bytes, std::size_t at, std::size_t size,
                            PairsRead& read, ConvTable::Entry* entries) {
#if defined(__SSE2__)
  switch (byte_vectors::WidestVectors()) {
    case byte_vectors::Widest::Avx512:
      return TakeCommonLinesAvx512(bytes, at, size, read, entries);
    case byte_vectors::Widest::Avx2: return TakeCommonLinesAvx2(bytes, at, size, read, entries);
    case byte_vectors::Widest::Sse2: break;
  }
  return TakeCommonLinesSse2(bytes, at, size, read, entries);
#else
  return TakeCommonLinesWith<WordMarks, ScalarLines>(bytes, at, size, read, entries);
#endif
}

// A double-byte character that no pair has and that no Korean code holds is left over: its
// entry has size 0, so that the general way takes it and notes it. In each row they are the
// second bytes from one on: for each lead byte, the first of them (256 for none).
constexpr auto FirstLeftOverSeconds = [] {
  std::array<unsigned, 256> firsts{};
  for (unsigned lead = 0; lead < 256; ++lead) {
    unsigned first = 256;
    while (first > 0 && !ShiftKsPairFits(lead, first - 1)) --first;
    firsts[lead] = first;
  }
  return firsts;
}();
constexpr bool LeftOverSecondsEndTheRows() {
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    for (unsigned second = 0; second < FirstLeftOverSeconds[lead]; ++second) {
      if (!ShiftKsPairFits(lead, second)) return false;
    }
  }
  return true;
}
static_assert(LeftOverSecondsEndTheRows());

// The entries of a lead byte differ only in the second byte of their piece, which an integer of
// the same bytes steps through as it is counted up, in either byte order, and those of the
// one-byte characters only in the first: written as vectors of such integers, the rows are
// filled many entries at a time. `Lanes` is such an integer or a vector of them.
template <typename Lanes>
[[gnu::always_inline]] inline void FillNoTargetsWith(ConvTable::Entry* entries) {
  constexpr std::size_t LaneCount = sizeof(Lanes) / sizeof(std::uint32_t);
  const auto fillRow = [](ConvTable::Entry* row, const ConvTable::Entry& first,
                          std::uint32_t step) {
    std::array<std::uint32_t, LaneCount> firstLanes;
    for (std::size_t lane = 0; lane < LaneCount; ++lane) {
      firstLanes[lane] = BytesOf(first) + static_cast<std::uint32_t>(lane) * step;
    }
    Lanes bytes;
    std::memcpy(&bytes, firstLanes.data(), sizeof bytes);
    const Lanes next = Lanes{} + static_cast<std::uint32_t>(LaneCount) * step;
    for (std::size_t entry = 0; entry < 256; entry += LaneCount, bytes += next) {
      std::memcpy(&row[entry], &bytes, sizeof bytes);
    }
  };
  constexpr std::uint32_t NextSecond = BytesOf({{0, 1}, 0, ConvTable::TargetKind::None});
  constexpr std::uint32_t NextFirst = BytesOf({{1, 0}, 0, ConvTable::TargetKind::None});
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
    ConvTable::Entry* const row = &entries[ConvEntryBase[lead]];
    const unsigned firstLeftOver = FirstLeftOverSeconds[lead];
    fillRow(row,
            {{static_cast<char>(lead), 0}, static_cast<std::uint8_t>(firstLeftOver == 0 ? 0 : 2),
             ConvTable::TargetKind::None},
            NextSecond);
    if (firstLeftOver != 0) {
      for (unsigned second = firstLeftOver; second < 256; ++second) row[second].size = 0;
    }
  }
  ConvTable::Entry* const oneByte = &entries[ConvTable::EntryOf(0)];
  fillRow(oneByte, {{0, 0}, 1, ConvTable::TargetKind::None}, NextFirst);
  oneByte[0xDE].size = oneByte[0xDF].size = 0;
}

#if defined(__SSE2__)
using Lanes16 = std::uint32_t __attribute__((vector_size(16)));
using Lanes32 = std::uint32_t __attribute__((vector_size(32)));
using Lanes64 = std::uint32_t __attribute__((vector_size(64)));
__attribute__((target("avx2"))) void FillNoTargetsAvx2(ConvTable::Entry* entries) {
  FillNoTargetsWith<Lanes32>(entries);
}
TAVELNOR_AVX512 void FillNoTargetsAvx512(ConvTable::Entry* entries) {
  FillNoTargetsWith<Lanes64>(entries);
}
#endif

}  // namespace

// Refused unless it is a regular file of at most ConvTableLargestFile bytes. It is opened
// without waiting, so that a pipe put in its place after the look is refused rather than waited
// for, and looked at again through the open file; the read itself stops past the largest size,
// should the file grow meanwhile.
ConvTable::Content ConvTable::ReadFile(const std::string& path) {
  RefuseUnlessRegularFile(path);
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) Refuse(ErrFileNotFound, path, std::strerror(errno != 0 ? errno : EIO));
  const OpenFile file(descriptor);
  struct stat status;
  if (::fstat(descriptor, &status) != 0) Refuse(ErrFileNotFound, path, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) Refuse(ErrFileNotFound, path, FilterMessage::ConvTableNotRegular);
  if (static_cast<std::uintmax_t>(status.st_size) > ConvTableLargestFile) {
    Refuse(ErrFileNotFound, path, FilterMessage::ConvTableTooLarge);
  }
  // A byte more than the file holds tells that it grew.
  std::size_t capacity = static_cast<std::size_t>(status.st_size) + 1;
  Content content{std::unique_ptr<char[]>(new char[capacity + ContentPadding]), 0};
  for (;;) {
    if (content.size == capacity) {
      if (content.size > ConvTableLargestFile) {
        Refuse(ErrFileNotFound, path, FilterMessage::ConvTableTooLarge);
      }
      capacity = std::min<std::size_t>(2 * capacity, ConvTableLargestFile + 1);
      std::unique_ptr<char[]> grown(new char[capacity + ContentPadding]);
      std::memcpy(grown.get(), content.bytes.get(), content.size);
      content.bytes = std::move(grown);
    }
    const ssize_t got =
        ::read(descriptor, content.bytes.get() + content.size, capacity - content.size);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      Refuse(ErrFileNotFound, path, std::strerror(EIO));
    }
    content.size += static_cast<std::size_t>(got);
    // A regular file read short of what was asked, to the size it was found to have, is read
    // to its end: the read that would say so is spared.
    if (content.size == static_cast<std::size_t>(status.st_size) && content.size < capacity) break;
  }
  if (content.size > ConvTableLargestFile) {
    Refuse(ErrFileNotFound, path, FilterMessage::ConvTableTooLarge);
  }
  std::fill_n(content.bytes.get() + content.size, ContentPadding, '\0');
  return content;
}

ConvTable ConvTable::Load(const std::string& path) { return ConvTable(ReadFile(path), path); }

// Every character as it is, but the voicing marks.
std::unique_ptr<ConvTable::Entry[]> ConvTable::NoTargets() {
  std::unique_ptr<Entry[]> entries(new Entry[Entries]);
#if defined(__SSE2__)
  switch (byte_vectors::WidestVectors()) {
    case byte_vectors::Widest::Avx512: FillNoTargetsAvx512(entries.get()); break;
    case byte_vectors::Widest::Avx2: FillNoTargetsAvx2(entries.get()); break;
    case byte_vectors::Widest::Sse2: FillNoTargetsWith<Lanes16>(entries.get()); break;
  }
#else
  FillNoTargetsWith<std::uint32_t>(entries.get());
#endif
  return entries;
}

// The source names the entry the target fills, unless an earlier pair filled it. Gives the
// number after that entry's, 0 when the source names none.
std::size_t ConvTable::TakePair(std::size_t pair, TextView source, TextView target) {
  std::size_t entryNumber;
  if (pair < ConvDoubleBytePairs) {
    if (source.size() != 2 || !IsLeadByte(ByteAt(source, 0))) return 0;
    entryNumber = EntryOf(ByteAt(source, 0), ByteAt(source, 1));
  } else {
    if (source.size() != 1 || ByteAt(source, 0) < FirstHalfWidth ||
        ByteAt(source, 0) > LastHalfWidth) {
      return 0;
    }
    entryNumber = EntryOf(ByteAt(source, 0));
  }
  Entry* const entry = &entries_[entryNumber];
  if (entry->kind != TargetKind::None) return entryNumber + 1;
  // Every field is followed by a byte, a separator or padding: the two first bytes of any
  // target can be read, and the common targets, empty or one double-byte character, are made
  // by the same arithmetic.
  const auto* const bytes = reinterpret_cast<const unsigned char*>(target.data());
  const unsigned char lead = bytes[0];
  const bool character = target.size() == 2 && IsLeadByte(lead);
  if (character || target.empty()) {
    const unsigned characterBytes = 0u - character;  // every bit when a character, else none
    const unsigned emptySize = pair < ConvDoubleBytePairs ? NotAvailableMark.size() : 0;
    *entry = {{static_cast<char>(lead & characterBytes),
               static_cast<char>(bytes[1] & characterBytes)},
              static_cast<std::uint8_t>((2 & characterBytes) | (emptySize & ~characterBytes)),
              static_cast<TargetKind>(static_cast<unsigned>(TargetKind::Empty) - character)};
    return entryNumber + 1;
  }
  // At most one a pair: the number fits.
  const auto number = static_cast<std::uint16_t>(otherTargets_.size());
  std::memcpy(entry->piece, &number, sizeof number);
  entry->size = 0;
  entry->kind = TargetKind::Other;
  otherTargets_.push_back({static_cast<std::uint32_t>(target.data() - content_.get()),
                           static_cast<std::uint32_t>(target.size())});
  return entryNumber + 1;
}

ConvTable::ConvTable(Content content, const std::string& path)
    : content_(std::move(content.bytes)), entries_(NoTargets()) {
  // Where the common lines stop, the general reader takes a few pairs before they are looked
  // for again, so that a file of another shape throughout costs little more than its reading.
  constexpr std::size_t GeneralPairs = 16;
  std::size_t at = 0;
  PairsRead read;
  // A block of the common lines and the one after it may reach into the padding, whose bytes
  // are none they look for.
  static_assert(ContentPadding >= 2 * ByteBitsSize);
  while (true) {
    at = TakeCommonLines(content_.get(), at, content.size, read, entries_.get());
    if (read.count == ConvPairs) break;
    const std::size_t pairs = std::min(GeneralPairs, ConvPairs - read.count);
    // Source and target of a pair are taken together.
    std::size_t field = 0;
    TextView source;
    const auto take = [&](TextView piece) {
      if (field++ % 2 == 0) {
        source = piece;
      } else {
        read.untakenFrom = std::max(read.untakenFrom, TakePair(read.count++, source, piece));
      }
    };
    const std::optional<std::size_t> taken =
        ReadCommaSeparatedFields(TextView(content_.get() + at, content.size - at), 2 * pairs, take);
    if (!taken) Refuse(ErrInputPastEndOfFile, path, FilterMessage::ConvTableEndsEarly);
    at += *taken;
    if (read.count == ConvPairs) break;
  }
  TakeTwins();
}

// Windows writes some characters at pairs that CP932 holds twice: each such pair is read as
// its twin in the rows of the table's sources, where the table has the twin.
void ConvTable::TakeTwins() {
  for (const Cp932Twin& twin : Cp932Twins) {
    const Entry& twinEntry = entries_[EntryOf(static_cast<unsigned char>(twin.twin >> 8),
                                              static_cast<unsigned char>(twin.twin & 0xFF))];
    if (twinEntry.kind == TargetKind::None) continue;
    entries_[EntryOf(static_cast<unsigned char>(twin.pair >> 8),
                     static_cast<unsigned char>(twin.pair & 0xFF))] = twinEntry;
  }
}

}  // namespace tavelnor
