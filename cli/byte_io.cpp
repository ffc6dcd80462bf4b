#include "cli/byte_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tavelnor {
namespace {

constexpr std::size_t kFirstReadOfAStream = std::size_t{1} << 20;

[[noreturn]] void ThrowSystemError() { throw std::system_error(errno, std::generic_category()); }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { close(fd_); }
  int get() const { return fd_; }

 private:
  int fd_;
};

// A regular file is read in one call of its whole size (one byte more, to see its end without
// growing); a pipe or terminal into a buffer that doubles.
Text ReadAll(int fd) {
  struct stat status {};
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  Text bytes(regular ? static_cast<std::size_t>(status.st_size) + 1 : kFirstReadOfAStream, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t count = read(fd, bytes.data() + used, bytes.size() - used);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError();
    }
    used += static_cast<std::size_t>(count);
  }
  bytes.resize(used);
  return bytes;
}

}  // namespace

Text ReadWholeInput(const std::string& path) {
  if (path.empty()) return ReadAll(STDIN_FILENO);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowSystemError();
  const FileDescriptor file(fd);
  return ReadAll(file.get());
}

void WriteWhole(int fd, TextView bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace tavelnor
