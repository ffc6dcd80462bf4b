#include "core/gateway/conv_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/gateway/comma_separated_fields.h"
#include "core/unicode/cp932_twins.h"
#include "core/messages/error_kinds.h"
#include "core/text/ks_pair.h"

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
  Content content{std::unique_ptr<char[]>(new char[capacity]), 0};
  for (;;) {
    if (content.size == capacity) {
      if (content.size > ConvTableLargestFile) {
        Refuse(ErrFileNotFound, path, FilterMessage::ConvTableTooLarge);
      }
      capacity = std::min<std::size_t>(2 * capacity, ConvTableLargestFile + 1);
      std::unique_ptr<char[]> grown(new char[capacity]);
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
  return content;
}

ConvTable ConvTable::Load(const std::string& path) { return ConvTable(ReadFile(path), path); }

// Every character as it is, but the voicing marks and the double-byte characters that no
// Korean code holds (as ShiftKsPairFits tells), which take the general way.
std::unique_ptr<ConvTable::Entry[]> ConvTable::NoTargets() {
  std::unique_ptr<Entry[]> entries(new Entry[Entries]);
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
    Entry* const row = &entries[ConvEntryBase[lead]];
    for (unsigned second = 0; second < 256; ++second) {
      row[second] = {{static_cast<char>(lead), static_cast<char>(second)},
                     static_cast<std::uint8_t>(ShiftKsPairFits(lead, second) ? 2 : 0),
                     TargetKind::None};
    }
  }
  Entry* const oneByte = &entries[EntryOf(0)];
  for (unsigned byte = 0; byte < 256; ++byte) {
    oneByte[byte] = {{static_cast<char>(byte), 0}, 1, TargetKind::None};
  }
  oneByte[0xDE].size = oneByte[0xDF].size = 0;
  return entries;
}

// The source names the entry the target fills, unless an earlier pair filled it.
void ConvTable::TakePair(std::size_t pair, TextView source, TextView target) {
  std::size_t entryNumber;
  if (pair < ConvDoubleBytePairs) {
    if (source.size() != 2 || !IsLeadByte(ByteAt(source, 0))) return;
    entryNumber = EntryOf(ByteAt(source, 0), ByteAt(source, 1));
  } else {
    if (source.size() != 1 || ByteAt(source, 0) < FirstHalfWidth ||
        ByteAt(source, 0) > LastHalfWidth) {
      return;
    }
    entryNumber = EntryOf(ByteAt(source, 0));
  }
  Entry& entry = entries_[entryNumber];
  if (entry.kind != TargetKind::None) return;
  if (target.size() == 2 && IsLeadByte(ByteAt(target, 0))) {
    entry = {{target[0], target[1]}, 2, TargetKind::Character};
    return;
  }
  if (target.empty()) {
    const std::size_t emptySize = pair < ConvDoubleBytePairs ? NotAvailableMark.size() : 0;
    entry = {{0, 0}, static_cast<std::uint8_t>(emptySize), TargetKind::Empty};
    return;
  }
  // At most one a pair: the number fits.
  const auto number = static_cast<std::uint16_t>(otherTargets_.size());
  std::memcpy(entry.piece, &number, sizeof number);
  entry.size = 0;
  entry.kind = TargetKind::Other;
  otherTargets_.push_back({static_cast<std::uint32_t>(target.data() - content_.get()),
                           static_cast<std::uint32_t>(target.size())});
}

ConvTable::ConvTable(Content content, const std::string& path)
    : content_(std::move(content.bytes)), entries_(NoTargets()) {
  // Source and target of a pair are taken together.
  std::size_t field = 0;
  TextView source;
  const auto take = [&](TextView piece) {
    if (field++ % 2 == 0) {
      source = piece;
    } else {
      TakePair(field / 2 - 1, source, piece);
    }
  };
  if (!ReadCommaSeparatedFields(TextView(content_.get(), content.size), ConvFields, take)) {
    Refuse(ErrInputPastEndOfFile, path, FilterMessage::ConvTableEndsEarly);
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
