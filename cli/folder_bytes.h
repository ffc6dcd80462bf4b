#pragma once
// The bytes of a mail folder as they are read from a file descriptor: as they came, or
// decompressed when they begin as a compressed stream does. A regular file is looked at as the
// reading starts and once it ends, so that one cut short or written over meanwhile is told.
// A range of a plain folder file is read as it lies, never as compressed data.
#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <optional>

#include "cli/decompression.h"
#include "cli/folder_message.h"
#include "cli/folder_part.h"
#include "cli/whole_input.h"
#include "core/text/text.h"

namespace tavelnor {

class FolderBytes {
 public:
  // Reads `fd`, which stays open and owned by the caller.
  explicit FolderBytes(int fd);
  // Reads the bytes `range` of the file `fd`, whatever the file's offset.
  FolderBytes(int fd, FolderRange range);
  ~FolderBytes();
  FolderBytes(const FolderBytes&) = delete;
  FolderBytes& operator=(const FolderBytes&) = delete;

  // At most `room` bytes of the folder into `buffer`; 0 at its end. Throws FolderReadError.
  std::size_t Read(char* buffer, std::size_t room);

  // Once Read gave 0: what became of a regular file while it was read.
  InputChange Change() const;

  // Where the byte `offset` bytes into what Read gives lies in the file: known of a range of a
  // plain folder file, which is read as it lies.
  std::optional<std::uint64_t> FileOffsetOf(std::uint64_t offset) const;
  // The bytes `range` of the file read again. Throws FolderReadError.
  Text ReadAgain(FolderRange range) const;

 private:
  std::size_t ReadFile(char* buffer, std::size_t room);
  void Start();

  int fd_;
  std::optional<FolderRange> range_;  // what is left of it to read
  std::uint64_t rangeBegin_ = 0;      // where the range began
  std::optional<struct stat> startStatus_;  // a regular file's, as the reading started
  bool started_ = false;
  bool fileEnded_ = false;
  Compression compression_ = Compression::None;
  std::unique_ptr<Decompressor> decompressor_;
  Text compressed_;               // read from the file, not yet decoded
  std::size_t compressedStart_ = 0;
};

}  // namespace tavelnor
