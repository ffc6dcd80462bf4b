#include "cli/mbox_reader.h"
#include "cli/filter_language.h"

#include <algorithm>

#include "cli/from_quoting.h"
#include "core/messages/messages.h"

namespace tavelnor {
namespace {

constexpr TextView kFromLine = "From ";
constexpr TextView kLineThenFrom = "\nFrom ";
// A message of more than this many blocks is handed out in the buffer's memory.
constexpr std::size_t kLargeMessage = 4;

}  // namespace

MboxReader::MboxReader(FolderBytes& bytes, std::size_t blockSize)
    : bytes_(bytes), blockSize_(blockSize) {}

// The start of the next message's "From " line, or npos when buffer_ holds none yet.
std::size_t MboxReader::FindNextMessage() const {
  const std::size_t at = TextView(buffer_).find(kLineThenFrom, searched_);
  return at == TextView::npos ? at : at + 1;
}

bool MboxReader::ReadBlock() {
  // The bytes of the messages already handed out go first.
  buffer_.erase(0, start_);
  bufferOffset_ += start_;
  searched_ -= start_;
  start_ = 0;
  const std::size_t used = buffer_.size();
  buffer_.resize(used + blockSize_);
  std::size_t count = 0;
  try {
    count = bytes_.Read(buffer_.data() + used, blockSize_);
  } catch (...) {
    buffer_.resize(used);
    throw;
  }
  buffer_.resize(used + count);
  return count > 0;
}

// The entry of the buffer from start_ to `end` as a message. A large one takes the buffer's own
// memory, so that it is never held twice; the rest of the buffer goes into memory of its own.
FolderMessage MboxReader::TakeMessage(std::size_t end) {
  FolderMessage message;
  TextView entry = TextView(buffer_).substr(start_, end - start_);
  const std::size_t lineEnd = entry.find('\n');
  const std::size_t fromLineSize = lineEnd == TextView::npos ? entry.size() : lineEnd + 1;
  message.fromLine = entry.substr(0, fromLineSize);
  entry.remove_prefix(fromLineSize);
  // The empty line that ends a message is the folder's, not the message's.
  for (const TextView lineBreak : {TextView("\r\n"), TextView("\n")}) {
    if (entry.ends_with(lineBreak) &&
        entry.substr(0, entry.size() - lineBreak.size()).ends_with(lineBreak)) {
      entry.remove_suffix(lineBreak.size());
      break;
    }
  }
  if (entry.size() < kLargeMessage * blockSize_) {
    message.message = UnquoteFromLines(Text(entry));
    start_ = end;
    return message;
  }
  if (const std::optional<std::uint64_t> at = bytes_.FileOffsetOf(
          bufferOffset_ + static_cast<std::uint64_t>(entry.data() - buffer_.data()))) {
    message.inFile = FolderRange{.begin = *at, .end = *at + entry.size()};
  }
  bufferOffset_ += end;
  Text rest = buffer_.substr(end);
  const std::size_t entryStart = static_cast<std::size_t>(entry.data() - buffer_.data());
  buffer_.resize(entryStart + entry.size());
  buffer_.erase(0, entryStart);
  message.message = UnquoteFromLines(std::move(buffer_));
  buffer_ = std::move(rest);
  start_ = 0;
  searched_ = 0;
  return message;
}

Text MboxReader::MessageAsItCame(const FolderMessage& message) {
  if (!message.inFile) return message.message;
  return UnquoteFromLines(bytes_.ReadAgain(*message.inFile));
}

std::optional<FolderMessage> MboxReader::Next() {
  for (;;) {
    if (!begun_ && (buffer_.size() >= kFromLine.size() || ended_)) {
      if (buffer_.empty()) return std::nullopt;
      if (!TextView(buffer_).starts_with(kFromLine)) {
        throw FolderReadError(FilterText(FilterMessage::NotAFolder));
      }
      begun_ = true;
    }
    const std::size_t next = begun_ ? FindNextMessage() : TextView::npos;
    if (next != TextView::npos) {
      searched_ = next;
      return TakeMessage(next);
    }
    // A "\nFrom " cut by the end of the buffer is searched again with the next block.
    const std::size_t uncut = buffer_.size() - std::min(buffer_.size(), kLineThenFrom.size() - 1);
    searched_ = std::max(searched_, std::max(start_, uncut));
    if (ended_ || !ReadBlock()) {
      ended_ = true;
      if (!begun_) continue;
      if (start_ == buffer_.size()) return std::nullopt;
      searched_ = buffer_.size();
      return TakeMessage(buffer_.size());
    }
  }
}

}  // namespace tavelnor
