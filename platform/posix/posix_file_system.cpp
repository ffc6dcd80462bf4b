/*
 * Puts document and settings files on POSIX calls. Document reads first check for a regular file,
 * then take bytes until end of file. Saves and settings stores share one replacement routine, and
 * the calls object handed to it adds the fsyncs. A failed save throws SaveFailed, while a failed
 * store returns false.
 */
#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/messages/error_kinds.h"
#include "core/messages/messages.h"

namespace tavelnor {
namespace {

SaveSystemCalls& RealSaveSystemCalls() {
  static SaveSystemCalls calls;
  return calls;
}

// A document file must be a regular file that can be opened; anything else counts as missing.
struct stat DocumentFileStatus(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file passes; a folder or a pipe does not.
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) Raise(ErrFileNotFound);
  return status;
}

}  // namespace

// fsync reaches only what has left the stdio buffer, so callers must flush first, as WriteAndClose
// does.
int SaveSystemCalls::Sync(std::FILE* file) { return ::fsync(::fileno(file)); }

void SaveSystemCalls::FlushFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);  // the rename is already done; a folder that cannot be flushed keeps it
  ::close(descriptor);
}

PosixFileSystem::PosixFileSystem() : PosixFileSystem(RealSaveSystemCalls()) {}

std::uint64_t PosixFileSystem::FileSize(const std::string& path) {
  return static_cast<std::uint64_t>(DocumentFileStatus(path).st_size);
}

Text PosixFileSystem::ReadFile(const std::string& path) {
  // Called only for its throw: opening a pipe for reading could otherwise block.
  DocumentFileStatus(path);
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) Raise(ErrFileNotFound);
  Text content;
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      ::close(descriptor);
      Raise(ErrFileNotFound);
    }
    if (count == 0) break;
    // Reads until end of file instead of relying on the size from stat: with full reads, 150000
    // bytes arrive as 65536, 65536 and 18928.
    content.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(descriptor);
  return content;
}

namespace {

[[noreturn]] void ThrowSaveFailed(std::string_view step, const std::string& path, int error,
                                  std::string wholeTextKeptAt = {}) {
  throw SaveFailed(std::string(step) + " " + path + ": " + std::strerror(error),
                   std::move(wholeTextKeptAt));
}

}  // namespace

void PosixFileSystem::ReplaceFile(const std::string& path, TextView bytes) {
  // Qualified, because the plain name would find this member function instead of the free one.
  const FileReplaceOutcome outcome = tavelnor::ReplaceFile(path, bytes, calls_, spareFolder_);
  if (!outcome.Replaced()) {
    ThrowSaveFailed(outcome.failedStep, path, outcome.error, outcome.wholeTextKeptAt.string());
  }
}

std::optional<FileIdentity> PosixFileSystem::Identify(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{.device = static_cast<std::uint64_t>(status.st_dev),
                      .inode = static_cast<std::uint64_t>(status.st_ino),
                      .size = static_cast<std::uint64_t>(status.st_size),
                      .modifiedSeconds = status.st_mtim.tv_sec,
                      .modifiedNanoseconds = status.st_mtim.tv_nsec};
}

bool PosixFileSystem::CreateNewFile(const std::string& path, TextView bytes) {
  // Cleared so that a stale EEXIST cannot pass for an existing file.
  errno = 0;
  std::FILE* out = calls_.CreateNew(path);
  if (out == nullptr && errno == EEXIST) return false;
  if (out == nullptr) ThrowSaveFailed(messages::ReplaceCannotCreate, path, errno ? errno : EIO);
  if (!WriteAndClose(out, bytes, calls_)) {
    // Taken before unlink, which may overwrite errno. The unlink removes only a file this call
    // created, since an existing one has already returned false.
    const int error = errno ? errno : EIO;
    ::unlink(path.c_str());
    ThrowSaveFailed(messages::ReplaceCannotWrite, path, error);
  }
  return true;
}

std::optional<Text> PosixFileSystem::ReadIfPresent(const std::string& path) {
  return ReadFileIfPresent(path);
}

bool PosixFileSystem::Store(const std::string& path, TextView bytes) {
  return tavelnor::ReplaceFile(path, bytes, calls_, spareFolder_).Replaced();
}

bool PosixFileSystem::Exists(const std::string& path) {
  std::error_code error;
  // With the error_code overload, a failed lookup gives false instead of an exception.
  return std::filesystem::exists(path, error);
}

bool PosixFileSystem::FolderWritable(const std::string& folder) {
  // Adding a name to a folder takes both write and search permission.
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void PosixFileSystem::CreateFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
}

}  // namespace tavelnor
