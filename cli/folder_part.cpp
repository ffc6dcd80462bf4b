#include "cli/folder_part.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "cli/folder_message.h"
#include "core/text/text.h"

namespace tavelnor {
namespace {

constexpr TextView kLineThenFrom = "\nFrom ";
constexpr std::size_t kSearchBlock = std::size_t{1} << 16;

// At most `count` bytes of the file at `offset`; fewer only at its end.
Text ReadAt(int fd, std::uint64_t offset, std::size_t count) {
  Text bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t read = pread(fd, bytes.data() + got, count - got,
                               static_cast<off_t>(offset + got));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) throw FolderReadError(std::generic_category().message(errno));
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

std::uint64_t MessageStartFrom(int fd, std::uint64_t from, std::uint64_t end) {
  if (from >= end) return end;
  if (from == 0 && BeginsWithMessage(fd, FolderRange{.begin = 0, .end = end})) return 0;
  // A separator line's "\n" lies just before it: the search starts one byte early.
  std::uint64_t at = from - (from > 0 ? 1 : 0);
  while (at < end) {
    const Text block = ReadAt(fd, at, kSearchBlock + kLineThenFrom.size() - 1);
    const std::size_t found = TextView(block).find(kLineThenFrom);
    if (found != TextView::npos) return std::min(at + found + 1, end);
    if (block.size() < kLineThenFrom.size()) break;
    at += block.size() - (kLineThenFrom.size() - 1);
  }
  return end;
}

bool BeginsWithMessage(int fd, FolderRange range) {
  const TextView fromLine = kLineThenFrom.substr(1);
  return range.begin == range.end ||
         ReadAt(fd, range.begin, std::min<std::uint64_t>(fromLine.size(),
                                                          range.end - range.begin)) == fromLine;
}

FolderRange MessagesBeginningIn(int fd, FolderRange whole, std::uint64_t index,
                                std::uint64_t count) {
  const std::uint64_t size = whole.end - whole.begin;
  const auto boundary = [&](std::uint64_t part) {
    // size * part / count, without a product that could overflow.
    const std::uint64_t offset = size / count * part + size % count * part / count;
    return MessageStartFrom(fd, whole.begin + offset, whole.end);
  };
  // The first part starts where `whole` does, so that a file that is no folder is told.
  return FolderRange{.begin = index == 0 ? whole.begin : boundary(index),
                     .end = index + 1 == count ? whole.end : boundary(index + 1)};
}

}  // namespace tavelnor
