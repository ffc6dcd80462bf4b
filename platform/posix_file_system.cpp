/*
 * Reads documents and saves them through raw POSIX descriptors. A save resolves symbolic links,
 * writes everything to a temporary file beside the target, flushes it, and only then renames it
 * over the target. Until that rename the old file is untouched, and each failure before it removes
 * the temporary file and throws SaveFailed. The calls that can fail on the way go through calls_.
 */
#include "platform/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/error_kinds.h"

namespace tavelnor {
namespace {

SaveSystemCalls& RealSaveSystemCalls() {
  static SaveSystemCalls calls;
  return calls;
}

// A document file must be a regular file that can be opened; anything else counts as missing.
struct stat DocumentFileStatus(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) Raise(ErrFileNotFound);
  return status;
}

[[noreturn]] void FailSave(const std::string& what, const std::string& path, int error) {
  throw SaveFailed(what + " " + path + ": " + std::strerror(error));
}

// A save through a symbolic link replaces the file it points to, not the link.
std::string ResolvedTarget(const std::string& path) {
  char resolved[PATH_MAX];
  // realpath fails for a file that does not exist yet; the path is then used as given.
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // The root keeps its slash: "/a" gives "/", "/home/a" gives "/home", and a bare "a" gives "."
  // above.
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions the saved file gets: an existing file's own, else those of a new file.
mode_t ModeForSave(const std::string& target) {
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0) return status.st_mode & 07777;
  // The mask can be read only by setting it, so the next call puts it back. With a mask of 022 a
  // new file gets 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void FlushFolder(const std::string& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);  // the rename is already done; a folder that cannot be flushed keeps it
  ::close(descriptor);
}

}  // namespace

int SaveSystemCalls::CreateTemporary(char* pathTemplate) { return ::mkstemp(pathTemplate); }

ssize_t SaveSystemCalls::Write(int descriptor, const void* bytes, size_t count) {
  return ::write(descriptor, bytes, count);
}

int SaveSystemCalls::Flush(int descriptor) { return ::fsync(descriptor); }

int SaveSystemCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }

PosixFileSystem::PosixFileSystem() : calls_(RealSaveSystemCalls()) {}

std::uint64_t PosixFileSystem::FileSize(const std::string& path) {
  return static_cast<std::uint64_t>(DocumentFileStatus(path).st_size);
}

Text PosixFileSystem::ReadFile(const std::string& path) {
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
    content.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(descriptor);
  return content;
}

void PosixFileSystem::ReplaceFile(const std::string& path, TextView bytes) {
  const std::string target = ResolvedTarget(path);
  // mkstemp creates its file for the owner alone (0600), so the mode is worked out here and
  // applied before the rename.
  const mode_t mode = ModeForSave(target);
  // It has to be the target's own folder, because rename cannot cross file systems.
  std::string temporaryName = FolderOf(target) + "/.tavelnor-XXXXXX";
  // mkstemp writes the chosen name over the X's, so it needs a writable buffer ending in a null.
  std::vector<char> nameBuffer(temporaryName.begin(), temporaryName.end());
  nameBuffer.push_back('\0');

  int descriptor = calls_.CreateTemporary(nameBuffer.data());
  if (descriptor < 0) FailSave("cannot create a file in the folder of", path, errno);
  temporaryName = nameBuffer.data();

  // To be called straight after the failing call: it saves errno before close and unlink can
  // change it. It ends in a throw, so the code after a call to it runs only on success.
  const auto fail = [&](const char* what) {
    const int error = errno;
    if (descriptor >= 0) ::close(descriptor);
    ::unlink(temporaryName.c_str());
    FailSave(what, path, error);
  };

  // A file system without permission bits refuses this; the save goes on with its default.
  ::fchmod(descriptor, mode);

  // A write may take only part of the bytes: if 4 of 10 go through, the next call starts at offset
  // 4 with 6 left. Empty contents skip the loop and leave an empty file.
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t count = calls_.Write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // A count of 0 sets no errno, and the message needs one.
      if (count == 0) errno = EIO;
      fail("cannot write");
    }
    written += static_cast<std::size_t>(count);
  }
  // Flushed before the rename, or a crash could leave the target's name on data that never reached
  // the disk.
  if (calls_.Flush(descriptor) != 0) fail("cannot write");
  const int closed = ::close(descriptor);
  // Tells fail that the descriptor is gone; closing its number again could hit a file opened
  // since.
  descriptor = -1;
  if (closed != 0) fail("cannot write");
  if (calls_.Rename(temporaryName.c_str(), target.c_str()) != 0) fail("cannot replace");
  FlushFolder(FolderOf(target));
}

}  // namespace tavelnor
