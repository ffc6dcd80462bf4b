#include "platform/posix/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/messages.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;

constexpr int TemporaryNameAttempts = 16;
// As many symbolic links as the system itself follows in one path.
constexpr int MaxLinkHops = 40;

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The file a write reaches: `file` with the symbolic links it is followed through, also a last
// one that names no file yet, so that the save creates that file rather than replacing the link.
fs::path FollowedTarget(fs::path file) {
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(file, error))) return file;
    const fs::path named = fs::read_symlink(file, error);
    if (error) return file;
    file = named.is_absolute() ? named : FolderOf(file) / named;
  }
  return file;  // a loop of links: the write then refuses the link itself
}

// A name in `folder` that no file has yet; created exclusively, so nothing else's file is
// ever opened or replaced by it.
std::FILE* CreateTemporaryIn(const fs::path& folder, FileReplaceCalls& calls, fs::path& temporary) {
  std::random_device entropy;
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    temporary = folder / (".tavelnor-" + std::to_string(entropy()));
    if (std::FILE* out = calls.CreateNew(temporary)) return out;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// The errno a failed call left; a call that failed without naming a reason counts as an
// input/output error.
int FailureError() { return errno != 0 ? errno : EIO; }

// The group a new file gets may differ from the old file's; it takes the old one's or, where
// the user may not give it that group, it is not used.
bool TakesGroupOf(std::FILE* out, const struct stat& old) {
  struct stat created {};
  if (::fstat(::fileno(out), &created) != 0) return false;
  return created.st_gid == old.st_gid ||
         ::fchown(::fileno(out), static_cast<uid_t>(-1), old.st_gid) == 0;
}

FileReplaceOutcome RewriteInPlace(const fs::path& target, TextView contents,
                                  FileReplaceCalls& calls) {
  errno = 0;
  std::FILE* out = calls.OpenToRewrite(target);
  if (out == nullptr || !WriteAndClose(out, contents, calls)) {
    return {messages::ReplaceCannotWrite, FailureError()};
  }
  return {};
}

// A new file in the target's folder, renamed over the target. Nothing when the folder takes no
// new file for want of permission (or the file could not take the old one's group), so that the
// caller writes in place instead.
std::optional<FileReplaceOutcome> ReplaceByRename(const fs::path& target, const struct stat* old,
                                                  TextView contents, FileReplaceCalls& calls) {
  const fs::path folder = FolderOf(target);
  errno = 0;
  fs::path temporary;
  std::FILE* out = CreateTemporaryIn(folder, calls, temporary);
  if (out == nullptr) {
    if (old != nullptr && (errno == EACCES || errno == EPERM)) return std::nullopt;
    return FileReplaceOutcome{messages::ReplaceCannotCreate, FailureError()};
  }
  const auto removeTemporary = [&] {
    std::error_code ignored;
    fs::remove(temporary, ignored);
  };
  if (old != nullptr) {
    if (!TakesGroupOf(out, *old)) {
      std::fclose(out);
      removeTemporary();
      return std::nullopt;
    }
    // A file system without permission bits refuses this; the new file keeps its default.
    ::fchmod(::fileno(out), old->st_mode & 07777);
  }
  if (!WriteAndClose(out, contents, calls)) {
    const FileReplaceOutcome failure{messages::ReplaceCannotWrite, FailureError()};
    removeTemporary();
    return failure;
  }
  errno = 0;
  if (calls.Rename(temporary, target) != 0) {
    const FileReplaceOutcome failure{messages::ReplaceCannotRename, FailureError()};
    removeTemporary();
    return failure;
  }
  calls.FlushFolder(folder);
  return FileReplaceOutcome{};
}

}  // namespace

bool WriteAndClose(std::FILE* out, TextView contents, FileReplaceCalls& calls) {
  errno = 0;
  const bool written = calls.Write(out, contents.data(), contents.size()) == contents.size() &&
                       calls.Flush(out) == 0;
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
  return std::fopen(file.c_str(), "wbx");
}

std::FILE* FileReplaceCalls::OpenToRewrite(const fs::path& file) {
  return std::fopen(file.c_str(), "wb");
}

bool FileReplaceCalls::MayWrite(const fs::path& file) {
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

std::size_t FileReplaceCalls::Write(std::FILE* file, const void* bytes, std::size_t count) {
  return std::fwrite(bytes, 1, count, file);
}

int FileReplaceCalls::Flush(std::FILE* file) { return std::fflush(file); }

int FileReplaceCalls::Rename(const fs::path& from, const fs::path& to) {
  return std::rename(from.c_str(), to.c_str());
}

void FileReplaceCalls::FlushFolder(const fs::path&) {}

FileReplaceOutcome ReplaceFile(const fs::path& file, TextView contents, FileReplaceCalls& calls) {
  const fs::path target = FollowedTarget(file);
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
  if (old.st_uid != ::geteuid() || old.st_nlink > 1) return RewriteInPlace(target, contents, calls);
  if (std::optional<FileReplaceOutcome> replaced = ReplaceByRename(target, &old, contents, calls)) {
    return *replaced;
  }
  return RewriteInPlace(target, contents, calls);
}

}  // namespace tavelnor
