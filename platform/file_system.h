#pragma once
// Document files as raw bytes. Failures throw TavelnorError: ErrFileNotFound for a missing file;
// a save that cannot be completed throws SaveFailed and leaves any previous file intact.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/text.h"
#include "core/whole_file_store.h"

namespace tavelnor {

class SaveFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Also the store of the settings file (ReadIfPresent, Store), replaced the way a save is.
class FileSystem : public WholeFileStore {
 public:
  virtual ~FileSystem() = default;
  // The length on disk; ErrFileNotFound when there is no such file.
  virtual std::uint64_t FileSize(const std::string& path) = 0;
  // The whole content as raw bytes; ErrFileNotFound when there is no such file.
  virtual Text ReadFile(const std::string& path) = 0;
  // Writes `bytes` as the whole new content: a file the user may not write is refused; otherwise
  // a temporary file in the same folder, flushed and renamed over the target, or the file written
  // in place where the replacement would change what the name is or the folder takes no new
  // file. On failure: SaveFailed.
  virtual void ReplaceFile(const std::string& path, TextView bytes) = 0;

  // Whether anything of that name exists.
  virtual bool Exists(const std::string& path) = 0;
  // Whether the user may create files in `folder`.
  virtual bool FolderWritable(const std::string& folder) = 0;
  // Creates `folder` and any missing parents; a failure shows when its files are written.
  virtual void CreateFolder(const std::string& folder) = 0;
  // Creates the file `path` with `bytes`, flushed; false, with nothing written, when a file of
  // that name exists. On any other failure: SaveFailed.
  virtual bool CreateNewFile(const std::string& path, TextView bytes) = 0;
};

}  // namespace tavelnor
