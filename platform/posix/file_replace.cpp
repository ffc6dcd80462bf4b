#include "platform/posix/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/messages/messages.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;

constexpr int TemporaryNameAttempts = 16;
// As many symbolic links as the system itself follows in one path.
constexpr int MaxLinkHops = 40;

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The system's own rule for links in shared folders such as /tmp: a link in a sticky folder that
// anyone may write is followed only when it belongs to the user or to the folder's owner, so that
// nobody can point a name there at another user's file.
bool FollowsLink(const fs::path& link) {
  struct stat linkStatus {};
  struct stat folderStatus {};
  if (::lstat(link.c_str(), &linkStatus) != 0 ||
      ::stat(FolderOf(link).c_str(), &folderStatus) != 0) {
    return true;  // gone meanwhile: the write then meets whatever is there
  }
  const bool shared = (folderStatus.st_mode & S_ISVTX) != 0 && (folderStatus.st_mode & S_IWOTH) != 0;
  return !shared || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folderStatus.st_uid;
}

// The file a write reaches: `file` with the symbolic links it is followed through, also a last
// one that names no file yet, so that the save creates that file rather than replacing the link.
// Nothing when a link on the way may not be followed.
std::optional<fs::path> FollowedTarget(fs::path file) {
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(file, error))) return file;
    if (!FollowsLink(file)) return std::nullopt;
    const fs::path named = fs::read_symlink(file, error);
    if (error) return file;
    file = named.is_absolute() ? named : FolderOf(file) / named;
  }
  return file;  // a loop of links: the write then refuses the link itself
}

// A name in `folder` that no file has yet, beginning with `prefix`; created exclusively, so
// nothing else's file is ever opened or replaced by it.
std::FILE* CreateTemporaryIn(const fs::path& folder, const std::string& prefix,
                             FileReplaceCalls& calls, fs::path& temporary) {
  std::random_device entropy;
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    temporary = folder / (prefix + std::string(TemporaryFilePrefix) + std::to_string(entropy()));
    if (std::FILE* out = calls.CreateNew(temporary)) return out;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// The errno a failed call left; a call that failed without naming a reason counts as an
// input/output error.
int FailureError() { return errno != 0 ? errno : EIO; }

void RemoveQuietly(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
}

// The group a new file gets may differ from the old file's; it takes the old one's or, where
// the user may not give it that group, it is not used.
bool TakesGroupOf(std::FILE* out, const struct stat& old) {
  struct stat created {};
  if (::fstat(::fileno(out), &created) != 0) return false;
  return created.st_gid == old.st_gid ||
         ::fchown(::fileno(out), static_cast<uid_t>(-1), old.st_gid) == 0;
}

// The permissions a new file gets from the user's file-creation mask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The whole new text in a file of its own, synced: in the target's folder when it takes one,
// else in `spareFolder`, named after the target. Its name, or nothing (errno set).
std::optional<fs::path> KeepWholeText(const fs::path& target, TextView contents,
                                      FileReplaceCalls& calls, const fs::path& spareFolder) {
  fs::path kept;
  errno = 0;
  std::FILE* out = CreateTemporaryIn(FolderOf(target), "", calls, kept);
  if (out == nullptr && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    std::error_code ignored;
    fs::create_directories(spareFolder, ignored);
    errno = 0;
    out = CreateTemporaryIn(spareFolder, target.filename().string(), calls, kept);
  }
  if (out == nullptr) return std::nullopt;
  if (!WriteAndClose(out, contents, calls)) {
    const int error = errno;
    RemoveQuietly(kept);
    errno = error;
    return std::nullopt;
  }
  return kept;
}

// Writes the file in place, never leaving it shorter of its old text than of a complete new
// one: the new text is kept apart first, the room reserved, and only then is the file rewritten
// and cut to size.
FileReplaceOutcome RewriteInPlace(const fs::path& target, const struct stat& old,
                                  TextView contents, FileReplaceCalls& calls,
                                  const fs::path& spareFolder) {
  const std::optional<fs::path> kept = KeepWholeText(target, contents, calls, spareFolder);
  if (!kept) return {messages::ReplaceCannotKeepCopy, FailureError()};
  errno = 0;
  std::FILE* out = calls.OpenToRewrite(target);
  if (out == nullptr) {
    const FileReplaceOutcome failure{messages::ReplaceCannotWrite, FailureError()};
    RemoveQuietly(*kept);
    return failure;
  }
  const std::uint64_t oldSize = static_cast<std::uint64_t>(old.st_size);
  const std::uint64_t room = std::max<std::uint64_t>(contents.size(), oldSize);
  errno = 0;
  if (calls.Reserve(out, room) != 0) {
    const FileReplaceOutcome failure{messages::ReplaceCannotReserve, FailureError()};
    calls.Truncate(out, oldSize);  // whatever the reservation added past the old end
    std::fclose(out);
    RemoveQuietly(*kept);
    return failure;
  }
  errno = 0;
  const bool rewritten = calls.Write(out, contents.data(), contents.size()) == contents.size() &&
                         calls.Flush(out) == 0 && calls.Truncate(out, contents.size()) == 0 &&
                         calls.Sync(out) == 0;
  const int error = FailureError();
  const bool closed = std::fclose(out) == 0;
  if (!rewritten || !closed) {
    return {messages::ReplaceCannotWrite, rewritten ? FailureError() : error, *kept};
  }
  RemoveQuietly(*kept);
  return {};
}

// A new file in the target's folder, renamed over the target. Nothing when the folder takes no
// new file for want of permission, or the new file cannot be made what the old one is (its
// group, its access control list and other attributes), so that the caller writes in place.
std::optional<FileReplaceOutcome> ReplaceByRename(const fs::path& target, const struct stat* old,
                                                  TextView contents, FileReplaceCalls& calls) {
  const fs::path folder = FolderOf(target);
  errno = 0;
  fs::path temporary;
  std::FILE* out = CreateTemporaryIn(folder, "", calls, temporary);
  if (out == nullptr) {
    if (old != nullptr && (errno == EACCES || errno == EPERM)) return std::nullopt;
    return FileReplaceOutcome{messages::ReplaceCannotCreate, FailureError()};
  }
  const auto written = [&] {
    errno = 0;
    return calls.Write(out, contents.data(), contents.size()) == contents.size() &&
           calls.Flush(out) == 0;
  };
  const auto failure = [&](int error) {
    std::fclose(out);
    RemoveQuietly(temporary);
    return FileReplaceOutcome{messages::ReplaceCannotWrite, error};
  };
  if (!written()) return failure(FailureError());
  // Private until complete, then what the old file was.
  if (old == nullptr) {
    // A file system without permission bits refuses this; the new file keeps its default.
    ::fchmod(::fileno(out), NewFileMode());
  } else {
    if (!TakesGroupOf(out, *old)) {
      failure(0);
      return std::nullopt;
    }
    ::fchmod(::fileno(out), old->st_mode & 07777);
    if (!calls.CarryAttributes(target, out)) {
      failure(0);
      return std::nullopt;
    }
  }
  errno = 0;
  if (calls.Sync(out) != 0) return failure(FailureError());
  errno = 0;
  if (std::fclose(out) != 0) {
    const FileReplaceOutcome closeFailure{messages::ReplaceCannotWrite, FailureError()};
    RemoveQuietly(temporary);
    return closeFailure;
  }
  errno = 0;
  if (calls.Rename(temporary, target) != 0) {
    const FileReplaceOutcome failure{messages::ReplaceCannotRename, FailureError()};
    RemoveQuietly(temporary);
    return failure;
  }
  calls.FlushFolder(folder);
  return FileReplaceOutcome{};
}

}  // namespace

bool WriteAndClose(std::FILE* out, TextView contents, FileReplaceCalls& calls) {
  errno = 0;
  const bool written = calls.Write(out, contents.data(), contents.size()) == contents.size() &&
                       calls.Flush(out) == 0 && calls.Sync(out) == 0;
  const int error = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written) errno = error;
  return written && closed;
}

std::optional<Text> ReadFileIfPresent(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) return Text();
  if (error || status.type() != fs::file_type::regular) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  try {
    Text contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return contents;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;  // the library reports a failed read (EIO) this way
  }
}

std::FILE* FileReplaceCalls::CreateNew(const fs::path& file) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) return nullptr;
  std::FILE* out = ::fdopen(descriptor, "wb");
  if (out == nullptr) {
    const int error = errno;
    ::close(descriptor);
    ::unlink(file.c_str());
    errno = error;
  }
  return out;
}

std::FILE* FileReplaceCalls::OpenToRewrite(const fs::path& file) {
  return std::fopen(file.c_str(), "r+b");
}

bool FileReplaceCalls::MayWrite(const fs::path& file) {
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

int FileReplaceCalls::Reserve(std::FILE* file, std::uint64_t size) {
  if (size == 0) return 0;
  const int error = ::posix_fallocate(::fileno(file), 0, static_cast<off_t>(size));
  if (error == 0) return 0;
  errno = error;
  return -1;
}

std::size_t FileReplaceCalls::Write(std::FILE* file, const void* bytes, std::size_t count) {
  return std::fwrite(bytes, 1, count, file);
}

int FileReplaceCalls::Flush(std::FILE* file) { return std::fflush(file); }

int FileReplaceCalls::Sync(std::FILE*) { return 0; }

int FileReplaceCalls::Truncate(std::FILE* file, std::uint64_t size) {
  return ::ftruncate(::fileno(file), static_cast<off_t>(size));
}

bool FileReplaceCalls::CarryAttributes(const fs::path& from, std::FILE* to) {
  const ssize_t listed = ::listxattr(from.c_str(), nullptr, 0);
  if (listed < 0) return errno == ENOTSUP;  // a file system without them has none to carry
  std::string names(static_cast<std::size_t>(listed), '\0');
  const ssize_t length = ::listxattr(from.c_str(), names.data(), names.size());
  if (length < 0) return false;
  names.resize(static_cast<std::size_t>(length));
  for (std::size_t start = 0; start < names.size();) {
    const std::string name = names.c_str() + start;
    start += name.size() + 1;
    const ssize_t size = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t read = ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
    if (read < 0) return false;
    if (::fsetxattr(::fileno(to), name.c_str(), value.data(), static_cast<std::size_t>(read), 0) !=
        0) {
      return false;
    }
  }
  return true;
}

int FileReplaceCalls::Rename(const fs::path& from, const fs::path& to) {
  return std::rename(from.c_str(), to.c_str());
}

void FileReplaceCalls::FlushFolder(const fs::path&) {}

FileReplaceOutcome ReplaceFile(const fs::path& file, TextView contents, FileReplaceCalls& calls,
                               const fs::path& spareFolder) {
  const std::optional<fs::path> followed = FollowedTarget(file);
  if (!followed) return {messages::ReplaceCannotWrite, EACCES};
  const fs::path& target = *followed;
  struct stat old {};
  if (::lstat(target.c_str(), &old) != 0) {
    if (errno != ENOENT) return {messages::ReplaceCannotWrite, FailureError()};
    return *ReplaceByRename(target, nullptr, contents, calls);
  }
  if (S_ISLNK(old.st_mode)) return {messages::ReplaceCannotWrite, ELOOP};
  if (!S_ISREG(old.st_mode)) {
    return {messages::ReplaceCannotWrite, S_ISDIR(old.st_mode) ? EISDIR : EINVAL};
  }
  errno = 0;
  if (!calls.MayWrite(target)) return {messages::ReplaceCannotWrite, FailureError()};
  // A new file would belong to this user and stand apart from the file's other names.
  if (old.st_uid != ::geteuid() || old.st_nlink > 1) {
    return RewriteInPlace(target, old, contents, calls, spareFolder);
  }
  if (std::optional<FileReplaceOutcome> replaced = ReplaceByRename(target, &old, contents, calls)) {
    return *replaced;
  }
  return RewriteInPlace(target, old, contents, calls, spareFolder);
}

}  // namespace tavelnor
