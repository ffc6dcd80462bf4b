#include "core/conv_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "core/byte_vectors.h"
#include "core/byte_word.h"
#include "core/comma_separated_fields.h"
#include "core/error_kinds.h"
#include "core/lead_bytes.h"
#include "core/messages.h"
#include "core/pair_starts.h"

namespace tavelnor {
namespace {

[[noreturn]] void Refuse(int number, const std::string& path, std::string_view reason) {
  std::string description = path;
  description.append(": ").append(reason);
  throw ConvTableRefused(number, description);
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
    Refuse(ErrFileNotFound, path, messages::ConvTableNotRegular);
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

// Lines of the shipped file's shape, a double-byte source, a comma, a target that is empty or
// one double-byte character, and CR LF or LF, are found a block at a time from the bits of the
// bytes they are made of, and taken into `entries` with no branch on which of these a line is:
// the shipped file mixes them at random. They are read as the general reader reads them, and
// any other line is left to it. Gives where the lines taken end, which is `at` when the first
// line is not of that shape; `pairs` counts them. A block may reach past `size` into bytes
// that are none of the marked ones.
template <typename Marks>
[[gnu::always_inline]] inline std::size_t TakeCommonLinesWith(const char* bytes, std::size_t at,
                                                              std::size_t size, std::size_t& pairs,
                                                              ConvTable::Entry* entries) {
  std::size_t pair = pairs;
  while (pair < ConvDoubleBytePairs && at < size) {
    const char* const block = bytes + at;
    const LineMarks marks = Marks::Of(block);
    // A line begins at the block and after each line feed; its bytes, by their offsets from
    // its start, are found shifted down to it. A line that runs past the block is not found.
    const ByteBits starts = 1 | marks.lineFeeds << 1;
    const ByteBits sources = marks.leads & (marks.plain >> 1) & (marks.commas >> 2);
    const auto endsAt = [&marks](unsigned offset) {
      return ((marks.carriageReturns >> offset) & (marks.lineFeeds >> (offset + 1))) |
             (marks.lineFeeds >> offset);
    };
    const ByteBits emptyTargets = sources & endsAt(3);
    const ByteBits characterTargets =
        sources & (marks.leads >> 3) & (marks.plain >> 4) & endsAt(5);
    // The lines before the first one of another shape.
    const ByteBits other = starts & ~(emptyTargets | characterTargets);
    ByteBits lines = starts & ((other & (0 - other)) - 1);
    std::size_t next =
        other == 0 ? ByteBitsSize : static_cast<std::size_t>(std::countr_zero(other));
    // Near the last double-byte pair, the lines past it are left to the general reader.
    if (const std::size_t left = ConvDoubleBytePairs - pair; left < ByteBitsSize) {
      ByteBits past = lines;
      for (std::size_t line = 0; line < left && past != 0; ++line) past &= past - 1;
      if (past != 0) {
        next = static_cast<std::size_t>(std::countr_zero(past));
        lines ^= past;
      }
    }
    if (lines == 0) break;
    for (; lines != 0; lines &= lines - 1, ++pair) {
      const auto start = static_cast<unsigned>(std::countr_zero(lines));
      const auto* const line = reinterpret_cast<const unsigned char*>(block + start);
      ConvTable::Entry& entry = entries[ConvEntryBase[line[0]] + line[1]];
      std::uint32_t character = 0;
      std::memcpy(&character, line + 3, 2);
      const std::uint32_t taken =
          (characterTargets >> start) & 1 ? character | CharacterEntryRest : EmptyDoubleByteEntry;
      // The first pair wins.
      if (entry.kind == ConvTable::TargetKind::None) std::memcpy(&entry, &taken, sizeof taken);
    }
    at += next;
  }
  pairs = pair;
  return at;
}

#if defined(__SSE2__)
std::size_t TakeCommonLinesSse2(const char* bytes, std::size_t at, std::size_t size,
                                std::size_t& pairs, ConvTable::Entry* entries) {
  return TakeCommonLinesWith<VectorMarks<byte_vectors::Sse2>>(bytes, at, size, pairs, entries);
}
__attribute__((target("avx2"))) std::size_t TakeCommonLinesAvx2(const char* bytes,
                                                                std::size_t at, std::size_t size,
                                                                std::size_t& pairs,
                                                                ConvTable::Entry* entries) {
  return TakeCommonLinesWith<VectorMarks<byte_vectors::Avx2>>(bytes, at, size, pairs, entries);
}
#endif

std::size_t TakeCommonLines(const char* bytes, std::size_t at, std::size_t size,
                            std::size_t& pairs, ConvTable::Entry* entries) {
#if defined(__SSE2__)
  switch (byte_vectors::WidestVectors()) {
    case byte_vectors::Widest::Avx512:
    case byte_vectors::Widest::Avx2: return TakeCommonLinesAvx2(bytes, at, size, pairs, entries);
    case byte_vectors::Widest::Sse2: break;
  }
  return TakeCommonLinesSse2(bytes, at, size, pairs, entries);
#else
  return TakeCommonLinesWith<WordMarks>(bytes, at, size, pairs, entries);
#endif
}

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
  if (!S_ISREG(status.st_mode)) Refuse(ErrFileNotFound, path, messages::ConvTableNotRegular);
  if (static_cast<std::uintmax_t>(status.st_size) > ConvTableLargestFile) {
    Refuse(ErrFileNotFound, path, messages::ConvTableTooLarge);
  }
  // A byte more than the file holds tells that it grew.
  std::size_t capacity = static_cast<std::size_t>(status.st_size) + 1;
  Content content{std::unique_ptr<char[]>(new char[capacity + ContentPadding]), 0};
  for (;;) {
    if (content.size == capacity) {
      if (content.size > ConvTableLargestFile) {
        Refuse(ErrFileNotFound, path, messages::ConvTableTooLarge);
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
  }
  if (content.size > ConvTableLargestFile) {
    Refuse(ErrFileNotFound, path, messages::ConvTableTooLarge);
  }
  std::fill_n(content.bytes.get() + content.size, ContentPadding, '\0');
  return content;
}

ConvTable ConvTable::Load(const std::string& path) { return ConvTable(ReadFile(path), path); }

// Every character as it is, but the voicing marks. The entries of a lead byte differ only in
// the second byte of their piece, which an integer of the same bytes steps through as it is
// counted up, in either byte order; written as integers, the rows are filled many at a time.
std::unique_ptr<ConvTable::Entry[]> ConvTable::NoTargets() {
  constexpr std::uint32_t NextSecond = BytesOf({{0, 1}, 0, TargetKind::None});
  std::unique_ptr<Entry[]> entries(new Entry[Entries]);
  const auto fillRow = [&](Entry* row, const Entry& first) {
    const std::uint32_t firstBytes = BytesOf(first);
    for (std::uint32_t second = 0; second < 256; ++second) {
      const std::uint32_t bytes = firstBytes + second * NextSecond;
      std::memcpy(&row[second], &bytes, sizeof bytes);
    }
  };
  for (std::size_t row = 0; row < OneByteEntries / 256; ++row) {
    const auto lead = static_cast<char>(row < 31 ? 0x81 + row : 0xE0 + row - 31);
    fillRow(&entries[row * 256], {{lead, 0}, 2, TargetKind::None});
  }
  Entry* const oneByte = &entries[OneByteEntries];
  for (unsigned byte = 0; byte < 256; ++byte) {
    oneByte[byte] = {{static_cast<char>(byte), 0}, 1, TargetKind::None};
  }
  oneByte[0xDE].size = oneByte[0xDF].size = 0;
  return entries;
}

// The source names the entry the target fills, unless an earlier pair filled it.
void ConvTable::TakePair(std::size_t pair, TextView source, TextView target) {
  Entry* entry;
  if (pair < ConvDoubleBytePairs) {
    if (source.size() != 2 || !IsLeadByte(ByteAt(source, 0))) return;
    entry = &entries_[EntryOf(ByteAt(source, 0), ByteAt(source, 1))];
  } else {
    if (source.size() != 1 || ByteAt(source, 0) < FirstHalfWidth ||
        ByteAt(source, 0) > LastHalfWidth) {
      return;
    }
    entry = &entries_[EntryOf(ByteAt(source, 0))];
  }
  if (entry->kind != TargetKind::None) return;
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
    return;
  }
  // At most one a pair: the number fits.
  const auto number = static_cast<std::uint16_t>(otherTargets_.size());
  std::memcpy(entry->piece, &number, sizeof number);
  entry->size = 0;
  entry->kind = TargetKind::Other;
  otherTargets_.push_back({static_cast<std::uint32_t>(target.data() - content_.get()),
                           static_cast<std::uint32_t>(target.size())});
}

ConvTable::ConvTable(Content content, const std::string& path)
    : content_(std::move(content.bytes)), entries_(NoTargets()) {
  // Where the common lines stop, the general reader takes a few pairs before they are looked
  // for again, so that a file of another shape throughout costs little more than its reading.
  constexpr std::size_t GeneralPairs = 16;
  std::size_t at = 0;
  std::size_t pair = 0;
  // A block of the common lines may reach into the padding, whose bytes are none they look for.
  static_assert(ContentPadding >= ByteBitsSize);
  while (true) {
    at = TakeCommonLines(content_.get(), at, content.size, pair, entries_.get());
    if (pair == ConvPairs) break;
    const std::size_t pairs = std::min(GeneralPairs, ConvPairs - pair);
    // Source and target of a pair are taken together.
    std::size_t field = 0;
    TextView source;
    const auto take = [&](TextView piece) {
      if (field++ % 2 == 0) {
        source = piece;
      } else {
        TakePair(pair++, source, piece);
      }
    };
    const std::optional<std::size_t> taken =
        ReadCommaSeparatedFields(TextView(content_.get() + at, content.size - at), 2 * pairs, take);
    if (!taken) Refuse(ErrInputPastEndOfFile, path, messages::ConvTableEndsEarly);
    at += *taken;
    if (pair == ConvPairs) break;
  }
}

}  // namespace tavelnor
