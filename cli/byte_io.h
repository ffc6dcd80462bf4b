#pragma once
// Whole-text input and output for the filter: the input read into memory at once, the output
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

// All the bytes of the file at `path`, or of standard input when `path` is empty. The bytes are
// read, never mapped: a file that shrinks while it is read (a mail spool rewritten) gives the
// bytes read up to its new end instead of ending the program with a bus error. A regular file
// is read into a text of its size; a stream (a pipe, a terminal, a file whose size is not known)
// in pieces that are joined once at the end, so that memory stays near the size of the input.
// Throws std::system_error.
Text ReadWholeInput(const std::optional<std::string>& path);

// Writes every byte to `fd`, resuming after partial writes. Throws std::system_error.
void WriteWhole(int fd, TextView bytes);

}  // namespace tavelnor
