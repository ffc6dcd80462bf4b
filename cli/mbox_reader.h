#pragma once
// An mbox folder read from a file descriptor a block at a time, one message after another, so
// that only the message being split off and one block are held.
#include <cstddef>
#include <optional>
#include <system_error>

#include "core/text.h"

namespace tavelnor {

// Reading the folder failed.
class MboxReadError : public std::system_error {
 public:
  using std::system_error::system_error;
};

class MboxReader {
 public:
  static constexpr std::size_t DefaultBlockSize = std::size_t{1} << 20;

  // Reads `fd`, which stays open and owned by the caller.
  explicit MboxReader(int fd, std::size_t blockSize = DefaultBlockSize);

  // The next message with its "From " line and the empty line after it, up to the next line
  // that starts with "From " after an empty line (or the end); nothing after the last. Bytes
  // before the first "From " line make a message of their own. Throws MboxReadError.
  std::optional<Text> Next();

 private:
  std::size_t FindNextMessage() const;
  bool ReadBlock();

  int fd_;
  std::size_t blockSize_;
  Text buffer_;
  std::size_t start_ = 0;     // where the current message starts in buffer_
  std::size_t searched_ = 0;  // where the search for the next message goes on
  bool ended_ = false;
};

// A message of an mbox folder in its three pieces.
struct MboxMessage {
  TextView fromLine;   // the "From " line with its line break; empty when the message has none
  TextView message;    // the message itself
  TextView separator;  // the line break of the empty line that ends it, when there is one
};

MboxMessage SplitMboxMessage(TextView entry);

}  // namespace tavelnor
