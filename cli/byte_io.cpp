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

InputFile::InputFile(const std::optional<std::string>& path)
    : fd_(path ? open(path->c_str(), O_RDONLY | O_CLOEXEC) : STDIN_FILENO) {
  if (fd_ < 0) ThrowSystemError();
}

InputFile::~InputFile() {
  if (fd_ != STDIN_FILENO) close(fd_);
}

std::optional<std::size_t> InputFile::RegularFileSize() const {
  struct stat status {};
  if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<std::size_t>(status.st_size);
}

WholeInput::WholeInput(const std::optional<std::string>& path) {
  const InputFile file(path);
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) ThrowSystemError();
  // A regular file of size 0 may still have bytes to read, as the files of /proc do.
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    mappingSize_ = static_cast<std::size_t>(status.st_size);
    mapping_ = mmap(nullptr, mappingSize_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.fd(), 0);
    if (mapping_ != MAP_FAILED) {
      bytes_ = TextView(static_cast<const char*>(mapping_), mappingSize_);
      return;
    }
    mapping_ = nullptr;
  }
  read_ = ReadToEnd(file.fd());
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
