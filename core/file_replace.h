#pragma once
// Whole-file reading and replacing for files that must never be left half written: the
// settings file and the documents.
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
// errno set on failure. A caller derives from them to carry the data further (to the disk) or,
// in tests, to make one of them fail.
class FileReplaceCalls {
 public:
  virtual ~FileReplaceCalls() = default;
  // Creates and opens the file; fails, with EEXIST, when a file of that name exists.
  virtual std::FILE* CreateNew(const std::filesystem::path& file);  // std::fopen "wbx"
  virtual std::size_t Write(std::FILE* file, const void* bytes, std::size_t count);
  virtual int Flush(std::FILE* file);  // std::fflush
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Called once the rename is done, with the folder it happened in.
  virtual void FlushFolder(const std::filesystem::path& folder);  // nothing
};

// The plain calls of the C library.
FileReplaceCalls& StandardFileReplaceCalls();

// What became of a replacement: done, or the step that failed (one of the ReplaceCannot texts
// of messages.h) with the errno it left.
struct FileReplaceOutcome {
  std::string_view failedStep;
  int error = 0;

  bool Replaced() const { return failedStep.empty(); }
};

// Writes `contents` to a new file in the folder of `file` and renames it over `file`, so a
// failure at any point leaves `file` as it was and no temporary file behind. The new file
// keeps an existing file's permissions; a symbolic link stays and the file it names is
// replaced.
FileReplaceOutcome ReplaceFile(const std::filesystem::path& file, TextView contents,
                               FileReplaceCalls& calls = StandardFileReplaceCalls());

}  // namespace tavelnor
