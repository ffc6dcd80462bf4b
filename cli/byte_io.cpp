/*
 * Wraps POSIX open, read and write so that their failures become std::system_error, and goes on
 * after short reads and writes until everything is transferred.
 */
#include "cli/byte_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace tavelnor {
void ThrowLastSystemError() { throw std::system_error(errno, std::generic_category()); }

InputFile::InputFile(const std::optional<std::string>& path)
    : fd_(path ? open(path->c_str(), O_RDONLY | O_CLOEXEC) : STDIN_FILENO) {
  if (fd_ < 0) ThrowLastSystemError();
}

InputFile::~InputFile() {
  if (fd_ != STDIN_FILENO) close(fd_);
}

std::optional<std::size_t> InputFile::RegularFileSize() const {
  struct stat status {};
  if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<std::size_t>(status.st_size);
}

Text ReadWhole(int fd) {
  Text bytes;
  std::size_t used = 0;
  for (;;) {
    // Room doubles as it fills (4096, 8192, 16384), so read is never asked for zero bytes, whose
    // result of 0 would look like the end of the input.
    if (used == bytes.size()) bytes.resize(std::max<std::size_t>(4096, 2 * bytes.size()));
    const ssize_t count = read(fd, bytes.data() + used, bytes.size() - used);
    // A signal that interrupts the call before any byte has come is no failure: the read is tried
    // again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) ThrowLastSystemError();
    if (count == 0) break;
    used += static_cast<std::size_t>(count);
  }
  bytes.resize(used);
  return bytes;
}

void WriteWhole(int fd, TextView bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      ThrowLastSystemError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace tavelnor
