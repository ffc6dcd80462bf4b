#pragma once
// The filter's files: the input opened, output written whole.
#include <cstddef>
#include <optional>
#include <string>

#include "core/text/text.h"

namespace tavelnor {

// The file at `path`, or standard input when `path` is empty, open for reading; closed when
// this goes (standard input stays open). Throws std::system_error.
class InputFile {
 public:
  explicit InputFile(const std::optional<std::string>& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int fd() const { return fd_; }
  // The size of a regular file; none for anything else (a pipe, a terminal).
  std::optional<std::size_t> RegularFileSize() const;

 private:
  int fd_;
};

// Throws std::system_error for errno.
[[noreturn]] void ThrowLastSystemError();

// Reads `fd` to its end. Throws std::system_error.
Text ReadWhole(int fd);

// Writes every byte to `fd`, resuming after partial writes. Throws std::system_error.
void WriteWhole(int fd, TextView bytes);

}  // namespace tavelnor
