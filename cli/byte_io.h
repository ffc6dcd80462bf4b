#pragma once
// Reading and writing the filter's files: the input read into memory whole, output written in
// large writes, no size limit.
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

// All the bytes of `file` from where it stands to its end, read. A regular file is read into a
// text of its size (and on, should it have grown); a stream (a pipe, a terminal, a file whose
// size is not known) in pieces that are joined once at the end, so that memory stays near the
// size of the input. A file that shrinks while it is read gives the bytes read up to its new
// end. Throws std::system_error.
Text ReadWholeInput(const InputFile& file);

// Writes every byte to `fd`, resuming after partial writes. Throws std::system_error.
void WriteWhole(int fd, TextView bytes);

}  // namespace tavelnor
