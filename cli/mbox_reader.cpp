#include "cli/mbox_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tavelnor {
namespace {

constexpr TextView kFromLine = "From ";
constexpr TextView kLineThenFrom = "\nFrom ";

// Whether the line that ends at the LF `lineFeed` of `text` is empty, not looking before
// `from`.
bool EndsEmptyLine(TextView text, std::size_t lineFeed, std::size_t from) {
  if (lineFeed >= from + 1 && text[lineFeed - 1] == '\n') return true;
  return lineFeed >= from + 2 && text[lineFeed - 1] == '\r' && text[lineFeed - 2] == '\n';
}

}  // namespace

MboxReader::MboxReader(int fd, std::size_t blockSize) : fd_(fd), blockSize_(blockSize) {}

// The start of the next message's "From " line, or npos when buffer_ holds none yet.
std::size_t MboxReader::FindNextMessage() const {
  const TextView text = buffer_;
  for (std::size_t at = text.find(kLineThenFrom, searched_); at != TextView::npos;
       at = text.find(kLineThenFrom, at + 1)) {
    if (EndsEmptyLine(text, at, start_)) return at + 1;
  }
  return TextView::npos;
}

bool MboxReader::ReadBlock() {
  // The bytes of the messages already handed out go first.
  buffer_.erase(0, start_);
  searched_ -= start_;
  start_ = 0;
  const std::size_t used = buffer_.size();
  buffer_.resize(used + blockSize_);
  for (;;) {
    const ssize_t count = read(fd_, buffer_.data() + used, blockSize_);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      buffer_.resize(used);
      throw MboxReadError(errno, std::generic_category());
    }
    buffer_.resize(used + static_cast<std::size_t>(count));
    return count > 0;
  }
}

std::optional<Text> MboxReader::Next() {
  for (;;) {
    const std::size_t next = FindNextMessage();
    if (next != TextView::npos) {
      Text message = buffer_.substr(start_, next - start_);
      start_ = next;
      searched_ = next;
      return message;
    }
    // A "\nFrom " cut by the end of the buffer is searched again with the next block.
    const std::size_t uncut = buffer_.size() - std::min(buffer_.size(), kLineThenFrom.size() - 1);
    searched_ = std::max(start_, uncut);
    if (ended_ || !ReadBlock()) {
      ended_ = true;
      if (start_ == buffer_.size()) return std::nullopt;
      Text last = buffer_.substr(start_);
      start_ = buffer_.size();
      return last;
    }
  }
}

MboxMessage SplitMboxMessage(TextView entry) {
  MboxMessage pieces;
  if (entry.starts_with(kFromLine)) {
    const std::size_t lineEnd = entry.find('\n');
    const std::size_t fromLineSize = lineEnd == TextView::npos ? entry.size() : lineEnd + 1;
    pieces.fromLine = entry.substr(0, fromLineSize);
    entry.remove_prefix(fromLineSize);
  }
  for (const TextView lineBreak : {TextView("\r\n"), TextView("\n")}) {
    if (entry.ends_with(lineBreak) &&
        entry.substr(0, entry.size() - lineBreak.size()).ends_with(lineBreak)) {
      pieces.separator = entry.substr(entry.size() - lineBreak.size());
      entry.remove_suffix(lineBreak.size());
      break;
    }
  }
  pieces.message = entry;
  return pieces;
}

}  // namespace tavelnor
