#pragma once
// Document files as raw bytes. Failures throw TavelnorError: ErrFileNotFound for a missing file;
// a save that cannot be completed throws SaveFailed and leaves any previous file intact, or says
// where the whole new text is when the file itself was damaged.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/text/text.h"
#include "core/settings/whole_file_store.h"

namespace tavelnor {

class SaveFailed : public std::runtime_error {
 public:
  explicit SaveFailed(const std::string& reason, std::string wholeTextKeptAt = {})
      : std::runtime_error(reason), wholeTextKeptAt_(std::move(wholeTextKeptAt)) {}
  // Empty when the file was left as it was; otherwise the file was written in place, the write
  // failed midway, and this file holds the whole new text.
  const std::string& WholeTextKeptAt() const { return wholeTextKeptAt_; }

 private:
  std::string wholeTextKeptAt_;
};

// What a name named when it was looked at: the file (device and inode) and its size and last
// change of contents. A file another program rewrote or put in its place looks different.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const FileIdentity&) const = default;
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
  // in place (the new text kept apart and the room reserved first) where the replacement would
  // change what the name is or the folder takes no new file. On failure: SaveFailed.
  virtual void ReplaceFile(const std::string& path, TextView bytes) = 0;

  // What `path` names now, through symbolic links; nothing when it names no file.
  virtual std::optional<FileIdentity> Identify(const std::string& path) = 0;

  // Whether anything of that name exists.
  virtual bool Exists(const std::string& path) = 0;
  // Whether the user may create files in `folder`.
  virtual bool FolderWritable(const std::string& folder) = 0;
  // Creates `folder` and any missing parents; a failure shows when its files are written.
  virtual void CreateFolder(const std::string& folder) = 0;
  // Creates the file `path` with `bytes`, readable by the user alone, flushed; false, with nothing
  // written, when a file of that name exists. On any other failure: SaveFailed.
  virtual bool CreateNewFile(const std::string& path, TextView bytes) = 0;
};

}  // namespace tavelnor
