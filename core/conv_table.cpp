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

#include "core/comma_separated_fields.h"
#include "core/error_kinds.h"
#include "core/messages.h"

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

// Lines of the shipped file's shape, a source, a comma and a target ended by CR LF or LF, with
// no space or quote, are taken a block at a time from the bits of their separators, as the
// general reader would read them; a line of any other shape is left to it. Gives where the
// lines taken end, which is `at` when the first line is not of that shape.
std::size_t ConvTable::TakeCommonLines(std::size_t at, std::size_t size, std::size_t& pairs) {
  // In locals, which the stores into the entries cannot change for all the compiler knows.
  const char* const bytes = content_.get();
  Entry* const entries = entries_.get();
  std::size_t pair = pairs;
  // A block may reach into the padding, whose bytes are no separators.
  static_assert(ContentPadding >= ByteBitsSize);
  while (pair < ConvPairs && at < size) {
    const comma_separated::BlockMarks marks = comma_separated::MarksOf(bytes + at);
    const ByteBits carriageReturns = marks.carriageReturns;
    const ByteBits commas = marks.separators & ~carriageReturns & ~marks.lineFeeds;
    // The lines before the first space or quote, or CR that ends no line.
    const ByteBits stops = marks.special | (carriageReturns & ~(marks.lineFeeds >> 1));
    ByteBits lineFeeds = marks.lineFeeds & ((stops & (0 - stops)) - 1);
    ByteBits commasLeft = commas;
    const char* line = bytes + at;
    const char* const block = line;
    // As many lines a block as nearly every block of the shipped file holds, so that the loop
    // ends where the processor foresees it.
    constexpr std::size_t LinesPerBlock = 8;
    const std::size_t lines = std::min(LinesPerBlock, ConvPairs - pair);
    auto comma = static_cast<std::size_t>(std::countr_zero(commasLeft));
    for (std::size_t lineTaken = 0; lineFeeds != 0 && lineTaken < lines;
         ++lineTaken, lineFeeds &= lineFeeds - 1, ++pair) {
      const auto lineFeed = static_cast<std::size_t>(std::countr_zero(lineFeeds));
      commasLeft &= commasLeft - 1;
      const auto nextComma = static_cast<std::size_t>(std::countr_zero(commasLeft));
      // Exactly one comma in the line: the first one left is in it, and the next one is not.
      if (comma >= lineFeed || nextComma < lineFeed) break;
      const char* const source = line;
      const char* const target = block + comma + 1;
      const char* const end = block + lineFeed - ((carriageReturns >> (lineFeed - 1)) & 1);
      line = block + lineFeed + 1;
      const auto sourceSize = static_cast<std::size_t>(target - 1 - source);
      const auto targetSize = static_cast<std::size_t>(end - target);
      comma = nextComma;
      // The common pair, a double-byte source whose target is empty or one double-byte
      // character, is taken here; TakePair takes any other.
      const std::uint16_t row = ConvEntryBase[static_cast<unsigned char>(source[0])];
      const bool sourceLead = row < OneByteEntries;
      const bool targetLead = ConvEntryBase[static_cast<unsigned char>(target[0])] < OneByteEntries;
      if (!((pair < ConvDoubleBytePairs) & (sourceSize == 2) & sourceLead &
            ((targetSize == 0) | ((targetSize == 2) & targetLead)))) {
        TakePair(pair, TextView(source, sourceSize), TextView(target, targetSize));
        continue;
      }
      Entry& entry = entries[row + static_cast<unsigned char>(source[1])];
      if (entry.kind != TargetKind::None) continue;
      std::uint32_t character = 0;
      std::memcpy(&character, target, 2);
      const std::uint32_t taken =
          targetSize == 0 ? EmptyDoubleByteEntry : character | CharacterEntryRest;
      std::memcpy(&entry, &taken, sizeof taken);
    }
    if (line == block) break;
    at += static_cast<std::size_t>(line - block);
  }
  pairs = pair;
  return at;
}

ConvTable::ConvTable(Content content, const std::string& path)
    : content_(std::move(content.bytes)), entries_(NoTargets()) {
  // Where the common lines stop, the general reader takes a few pairs before they are looked
  // for again, so that a file of another shape throughout costs little more than its reading.
  constexpr std::size_t GeneralPairs = 16;
  std::size_t at = 0;
  std::size_t pair = 0;
  while (true) {
    at = TakeCommonLines(at, content.size, pair);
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
