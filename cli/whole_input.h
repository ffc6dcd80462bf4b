#pragma once
// The filter's whole input in memory. A regular file is mapped, read-only: its bytes are the
// system's cached pages themselves, with neither a copy nor freshly zeroed memory made for
// them, which on a large file cost more than converting it. Anything else (a pipe, a terminal,
// a file of unknown size such as those of /proc, a file that grows while it is opened) is read.
#include <cstddef>
#include <optional>
#include <string>

#include "core/text.h"

namespace tavelnor {

// Whether a regular file may be mapped, or is to be read as a stream is.
enum class InputReading { MappedWherePossible, Read };

// Bytes of a mapped file that is cut short while the filter runs (a mail spool rewritten)
// would end the process with a bus error. They read as zeros instead, and Shrank() tells of it:
// what is made from them must not pass for the file's conversion.
class WholeInput {
 public:
  // Throws std::system_error.
  WholeInput(const std::optional<std::string>& path, InputReading reading);
  ~WholeInput();
  WholeInput(const WholeInput&) = delete;
  WholeInput& operator=(const WholeInput&) = delete;

  TextView bytes() const { return bytes_; }
  bool Shrank() const;

 private:
  // Reads the stream to its end into memory of its own.
  void ReadStream(int fd);

  void* mapped_ = nullptr;  // the file's pages
  std::size_t mappedSize_ = 0;
  void* streamed_ = nullptr;  // the bytes read
  std::size_t streamedSize_ = 0;
  TextView bytes_;
};

}  // namespace tavelnor
