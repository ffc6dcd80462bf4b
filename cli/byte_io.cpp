#include "cli/byte_io.h"

#include <fcntl.h>
#include <sys/mman.h>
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
  ~FileDescriptor() {
    if (fd_ != STDIN_FILENO) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

int OpenForReading(const std::optional<std::string>& path) {
  if (!path) return STDIN_FILENO;
  const int fd = open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowSystemError();
  return fd;
}

// Reads to the end into a buffer that doubles as it fills.
Text ReadToEnd(int fd) {
  Text bytes(kFirstReadOfAStream, '\0');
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

WholeInput::WholeInput(const std::optional<std::string>& path) {
  const FileDescriptor file(OpenForReading(path));
  struct stat status {};
  if (fstat(file.get(), &status) != 0) ThrowSystemError();
  // A regular file of size 0 may still have bytes to read, as the files of /proc do.
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    mappingSize_ = static_cast<std::size_t>(status.st_size);
    mapping_ = mmap(nullptr, mappingSize_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.get(), 0);
    if (mapping_ != MAP_FAILED) {
      bytes_ = TextView(static_cast<const char*>(mapping_), mappingSize_);
      return;
    }
    mapping_ = nullptr;
  }
  read_ = ReadToEnd(file.get());
  bytes_ = read_;
}

WholeInput::~WholeInput() {
  if (mapping_ != nullptr) munmap(mapping_, mappingSize_);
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
