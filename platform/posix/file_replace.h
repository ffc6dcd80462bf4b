#pragma once
// Whole-file reading and replacing for the settings file and the documents: never half written
// where the folder allows a replacement, never a file the user may not write, and the name keeps
// naming the same file (its owner, its other hard links, the file a symbolic link names).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/text/text.h"

namespace tavelnor {

// How the temporary files of a replacement begin (after the target's name, outside its folder).
inline constexpr std::string_view TemporaryFilePrefix = ".tavelnor-";

// The bytes of `file`; empty when it does not exist; nothing when it exists but cannot be
// read, so that a caller about to rewrite it does not take it for empty.
std::optional<Text> ReadFileIfPresent(const std::filesystem::path& file);

// The calls a replacement makes, each returning what its C library call returns and leaving
// errno set on failure; as they are, the plain calls of the C library. A caller derives from them
// to carry the data further (to the disk) or, in tests, to make one of them fail.
class FileReplaceCalls {
 public:
  virtual ~FileReplaceCalls() = default;
  // Creates and opens the file, readable and writable by the user alone (O_EXCL, mode 0600);
  // fails, with EEXIST, when a file of that name exists.
  virtual std::FILE* CreateNew(const std::filesystem::path& file);
  // Opens an existing file for writing it in place, its contents left as they are.
  virtual std::FILE* OpenToRewrite(const std::filesystem::path& file);  // std::fopen "r+b"
  // Whether the user may write the existing file: ::faccessat W_OK with the effective ids.
  virtual bool MayWrite(const std::filesystem::path& file);
  // Reserves the disk room of the first `size` bytes: ::posix_fallocate, its result as errno.
  virtual int Reserve(std::FILE* file, std::uint64_t size);
  virtual std::size_t Write(std::FILE* file, const void* bytes, std::size_t count);
  virtual int Flush(std::FILE* file);  // std::fflush
  // Carries what was flushed through to the disk; nothing.
  virtual int Sync(std::FILE* file);
  virtual int Truncate(std::FILE* file, std::uint64_t size);  // ::ftruncate
  // Gives `to` the extended attributes of `from`, the access control list among them: false,
  // with errno, when one of them cannot be set.
  virtual bool CarryAttributes(const std::filesystem::path& from, std::FILE* to);
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Called once the rename is done, with the folder it happened in.
  virtual void FlushFolder(const std::filesystem::path& folder);  // nothing
};

// Writes `contents` to `out`, flushes and syncs it and closes it, closed on every path. True when
// all of it went through; otherwise errno tells the first failure.
bool WriteAndClose(std::FILE* out, TextView contents, FileReplaceCalls& calls);

// What became of a replacement: done, or the step that failed (one of the ReplaceCannot texts
// of messages.h) with the errno it left. A rewrite in place that failed once it had begun leaves
// the file damaged; the whole new text is then in `wholeTextKeptAt`.
struct FileReplaceOutcome {
  FileReplaceOutcome() = default;
  FileReplaceOutcome(std::string_view step, int stepError, std::filesystem::path keptAt = {})
      : failedStep(step), error(stepError), wholeTextKeptAt(std::move(keptAt)) {}

  std::string_view failedStep;
  int error = 0;
  std::filesystem::path wholeTextKeptAt;

  bool Replaced() const { return failedStep.empty(); }
};

// Writes `contents` as the whole new content of `file`. A symbolic link is followed, dangling or
// not, and the file it names is written, except one that the system itself would not follow: a
// link in a sticky folder that anyone may write, owned neither by the user nor by the folder's
// owner. An existing file that is not a regular file, or that the user may not write, is refused
// and left as it is. Otherwise the contents go to a new file in the folder, private to the user
// until it is complete, which then takes the old file's permissions, group, access control list
// and other extended attributes and is renamed over the target, so a failure at any point leaves
// the target as it was and no temporary file behind. Where that replacement would change what
// the name is (the file has another owner, more than one hard link, or attributes the new file
// cannot take) or is impossible (no file can be made in the folder), the file is written in
// place: only once the whole new text is kept and synced in a file of its own (in the folder, or
// else in `spareFolder`) and the room for it is reserved, so that a full disk fails before the
// first byte.
FileReplaceOutcome ReplaceFile(const std::filesystem::path& file, TextView contents,
                               FileReplaceCalls& calls, const std::filesystem::path& spareFolder);

}  // namespace tavelnor
