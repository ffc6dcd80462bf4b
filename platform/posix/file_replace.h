#pragma once
// Whole-file reading and replacing for the settings file and the documents: never half written
// where the folder allows a replacement, never a file the user may not write, and the name keeps
// naming the same file (its owner, its other hard links, the file a symbolic link names).
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/text.h"

namespace tavelnor {

// The bytes of `file`; empty when it does not exist; nothing when it exists but cannot be
// read, so that a caller about to rewrite it does not take it for empty.
std::optional<Text> ReadFileIfPresent(const std::filesystem::path& file);

// The calls a replacement makes, each returning what its C library call returns and leaving
// errno set on failure; as they are, the plain calls of the C library. A caller derives from them
// to carry the data further (to the disk) or, in tests, to make one of them fail.
class FileReplaceCalls {
 public:
  virtual ~FileReplaceCalls() = default;
  // Creates and opens the file; fails, with EEXIST, when a file of that name exists.
  virtual std::FILE* CreateNew(const std::filesystem::path& file);  // std::fopen "wbx"
  // Opens an existing file for writing it in place, emptied.
  virtual std::FILE* OpenToRewrite(const std::filesystem::path& file);  // std::fopen "wb"
  // Whether the user may write the existing file: ::faccessat W_OK with the effective ids.
  virtual bool MayWrite(const std::filesystem::path& file);
  virtual std::size_t Write(std::FILE* file, const void* bytes, std::size_t count);
  virtual int Flush(std::FILE* file);  // std::fflush
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Called once the rename is done, with the folder it happened in.
  virtual void FlushFolder(const std::filesystem::path& folder);  // nothing
};

// Writes `contents` to `out`, flushes it and closes it, closed on every path. True when all of it
// went through; otherwise errno tells the first failure.
bool WriteAndClose(std::FILE* out, TextView contents, FileReplaceCalls& calls);

// What became of a replacement: done, or the step that failed (one of the ReplaceCannot texts
// of messages.h) with the errno it left.
struct FileReplaceOutcome {
  std::string_view failedStep;
  int error = 0;

  bool Replaced() const { return failedStep.empty(); }
};

// Writes `contents` as the whole new content of `file`. A symbolic link is followed, dangling or
// not, and the file it names is written. An existing file that is not a regular file, or that the
// user may not write, is refused and left as it is. Otherwise the contents go to a new file in the
// folder, which is renamed over the target, so a failure at any point leaves the target as it was
// and no temporary file behind; the new file keeps the old one's permissions. Where that
// replacement would change what the name is (the file has another owner or more than one hard
// link) or is impossible (no file can be made in the folder), the file is written in place.
FileReplaceOutcome ReplaceFile(const std::filesystem::path& file, TextView contents,
                               FileReplaceCalls& calls);

}  // namespace tavelnor
