#pragma once
// Whole-text input and output for the filter: the input mapped or read at once, the output
// written in one large write, no size limit.
#include <cstddef>
#include <optional>
#include <string>

#include "core/text.h"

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

// All the bytes of the file at `path`, or of standard input when `path` is empty. A regular
// file is mapped into memory, so that its bytes are not copied before the first conversion;
// anything else (a pipe, a terminal, a file whose size is not known) is read into a buffer.
class WholeInput {
 public:
  // Throws std::system_error.
  explicit WholeInput(const std::optional<std::string>& path);
  ~WholeInput();
  WholeInput(const WholeInput&) = delete;
  WholeInput& operator=(const WholeInput&) = delete;

  TextView bytes() const { return bytes_; }

 private:
  void* mapping_ = nullptr;
  std::size_t mappingSize_ = 0;
  Text read_;
  TextView bytes_;
};

// Writes every byte to `fd`, resuming after partial writes. Throws std::system_error.
void WriteWhole(int fd, TextView bytes);

}  // namespace tavelnor
