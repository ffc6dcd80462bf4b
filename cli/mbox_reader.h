#pragma once
// An mbox folder read a block at a time, one message after another, so that only the message
// being split off and one block are held. A line that begins "From " starts a message, after
// any line, as mail libraries split folders: a body line that begins so is its writer's to
// quote.
#include <cstddef>
#include <optional>

#include "cli/folder_bytes.h"
#include "cli/folder_message.h"
#include "core/text/text.h"

namespace tavelnor {

class MboxReader final : public FolderReader {
 public:
  static constexpr std::size_t DefaultBlockSize = std::size_t{1} << 20;

  // Reads `bytes`, which outlive this.
  explicit MboxReader(FolderBytes& bytes, std::size_t blockSize = DefaultBlockSize);

  // The next message: its "From " line, and the lines up to the next one without the empty
  // line that ends them, unquoted. A folder that does not begin with a "From " line is
  // none: FolderReadError.
  std::optional<FolderMessage> Next() override;
  Text MessageAsItCame(const FolderMessage& message) override;

 private:
  std::size_t FindNextMessage() const;
  bool ReadBlock();
  FolderMessage TakeMessage(std::size_t end);

  FolderBytes& bytes_;
  std::size_t blockSize_;
  Text buffer_;
  std::uint64_t bufferOffset_ = 0;  // where buffer_ begins in what bytes_ gives
  std::size_t start_ = 0;     // where the current message starts in buffer_
  std::size_t searched_ = 0;  // where the search for the next message goes on
  bool ended_ = false;
  bool begun_ = false;        // the folder's first "From " line was seen
};

}  // namespace tavelnor
