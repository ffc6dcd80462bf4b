#pragma once
// Document files as raw bytes. Failures throw TavelnorError: ErrFileNotFound for a missing file;
// a save that cannot be completed throws SaveFailed and leaves any previous file intact.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/text.h"

namespace tavelnor {

class SaveFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The length on disk; ErrFileNotFound when there is no such file.
  virtual std::uint64_t FileSize(const std::string& path) = 0;
  // The whole content as raw bytes; ErrFileNotFound when there is no such file.
  virtual Text ReadFile(const std::string& path) = 0;
  // Writes `bytes` as the whole new content: a temporary file in the same folder, flushed,
  // renamed over the target, an existing file's permissions kept. On failure: SaveFailed.
  virtual void ReplaceFile(const std::string& path, TextView bytes) = 0;

  // Whether anything of that name exists.
  virtual bool Exists(const std::string& path) = 0;
  // Whether the user may create files in `folder`.
  virtual bool FolderWritable(const std::string& folder) = 0;
  // Creates `folder` and any missing parents; a failure shows when its files are written.
  virtual void CreateFolder(const std::string& folder) = 0;
};

}  // namespace tavelnor
