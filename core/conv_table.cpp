#include "core/conv_table.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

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

// The whole file, refused unless it is a regular file of at most ConvTableLargestFile bytes.
// The read itself stops past that size, should the file grow after it was looked at.
Text ReadTableFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) Refuse(ErrFileNotFound, path, error.message());
  if (status.type() != std::filesystem::file_type::regular) {
    Refuse(ErrFileNotFound, path, messages::ConvTableNotRegular);
  }
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) Refuse(ErrFileNotFound, path, std::strerror(errno != 0 ? errno : EIO));
  Text content;
  char block[65536];
  while (file.read(block, sizeof block) || file.gcount() > 0) {
    content.append(block, static_cast<std::size_t>(file.gcount()));
    if (content.size() > ConvTableLargestFile) {
      Refuse(ErrFileNotFound, path, messages::ConvTableTooLarge);
    }
  }
  if (file.bad()) Refuse(ErrFileNotFound, path, std::strerror(EIO));
  return content;
}

}  // namespace

ConvTable ConvTable::Load(const std::string& path) { return ConvTable(ReadTableFile(path), path); }

ConvTable::ConvTable(Text content, const std::string& path)
    : content_(std::move(content)), entries_(new Entry[Entries]) {
  std::fill_n(entries_.get(), Entries, Entry{.character = {}, .kind = TargetKind::None});
  // Each source names the entry its target fills, unless an earlier pair filled it.
  std::size_t field = 0;
  Entry* entry = nullptr;
  const auto take = [&](TextView piece) {
    const std::size_t pair = field / 2;
    if (field++ % 2 == 1) {
      if (entry == nullptr) return;
      if (piece.size() == sizeof entry->character && IsLeadByte(ByteAt(piece, 0))) {
        entry->character[0] = piece[0];
        entry->character[1] = piece[1];
        entry->kind = TargetKind::Character;
      } else if (piece.empty()) {
        entry->kind = TargetKind::Empty;
      } else {
        // At most one a pair: the number fits.
        const auto number = static_cast<std::uint16_t>(otherTargets_.size());
        std::memcpy(entry->character, &number, sizeof number);
        entry->kind = TargetKind::Other;
        otherTargets_.push_back({static_cast<std::uint32_t>(piece.data() - content_.data()),
                                 static_cast<std::uint32_t>(piece.size())});
      }
      return;
    }
    entry = nullptr;
    if (pair < ConvDoubleBytePairs) {
      if (piece.size() == 2 && IsLeadByte(ByteAt(piece, 0))) {
        entry = &entries_[EntryOf(ByteAt(piece, 0), ByteAt(piece, 1))];
      }
    } else if (piece.size() == 1 && ByteAt(piece, 0) >= FirstHalfWidth &&
               ByteAt(piece, 0) <= LastHalfWidth) {
      entry = &entries_[EntryOf(ByteAt(piece, 0))];
    }
    if (entry != nullptr && entry->kind != TargetKind::None) entry = nullptr;
  };
  if (!ReadCommaSeparatedFields(content_, ConvFields, take)) {
    Refuse(ErrInputPastEndOfFile, path, messages::ConvTableEndsEarly);
  }
}

}  // namespace tavelnor
