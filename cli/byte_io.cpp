#include "cli/byte_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

namespace tavelnor {
namespace {

// The pieces of a stream grow to this size; a piece more than the input is all a stream costs.
constexpr std::size_t SmallestPiece = std::size_t{64} << 10;
constexpr std::size_t LargestPiece = std::size_t{8} << 20;

[[noreturn]] void ThrowSystemError() { throw std::system_error(errno, std::generic_category()); }

// Reads into `bytes` from `used` until it is full or the input ends; returns the new count.
std::size_t ReadInto(int fd, Text& bytes, std::size_t used) {
  while (used < bytes.size()) {
    const ssize_t count = read(fd, bytes.data() + used, bytes.size() - used);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError();
    }
    used += static_cast<std::size_t>(count);
  }
  return used;
}

// Reads to the end after `first`, a piece already full, in pieces each up to twice the last,
// then joins them into one text; each piece is freed once it is copied.
Text ReadRestOfStream(int fd, Text first) {
  std::size_t total = first.size();
  std::size_t next = first.size();
  std::vector<Text> pieces;
  pieces.push_back(std::move(first));
  for (;;) {
    next = std::clamp(next * 2, SmallestPiece, LargestPiece);
    Text piece(next, '\0');
    const std::size_t used = ReadInto(fd, piece, 0);
    piece.resize(used);
    total += used;
    if (used > 0) pieces.push_back(std::move(piece));
    if (used < next) break;
  }
  if (pieces.size() == 1) return std::move(pieces.front());
  Text joined;
  joined.reserve(total);
  for (Text& piece : pieces) {
    joined.append(piece);
    Text().swap(piece);
  }
  return joined;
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

Text ReadWholeInput(const InputFile& file) {
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) ThrowSystemError();
  // A regular file of size 0 may still have bytes to read, as the files of /proc do. One byte
  // more than the size shows whether the file grew since; then the rest is read as a stream.
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    Text bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const std::size_t used = ReadInto(file.fd(), bytes, 0);
    if (used < bytes.size()) {
      bytes.resize(used);
      return bytes;
    }
    return ReadRestOfStream(file.fd(), std::move(bytes));
  }
  // Nothing is allocated for an input that is empty at once.
  char probe[1];
  ssize_t count;
  do count = read(file.fd(), probe, 1);
  while (count < 0 && errno == EINTR);
  if (count < 0) ThrowSystemError();
  if (count == 0) return Text();
  Text first(SmallestPiece, '\0');
  first[0] = probe[0];
  const std::size_t used = ReadInto(file.fd(), first, 1);
  if (used < first.size()) {
    first.resize(used);
    return first;
  }
  return ReadRestOfStream(file.fd(), std::move(first));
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
