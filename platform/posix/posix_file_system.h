#pragma once
// The file system of the editor, on POSIX calls. A save, and a store of the settings file, is the
// file replacement, with the data flushed through to the disk.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/posix/file_replace.h"
#include "platform/posix/user_state_folder.h"
#include "platform/file_system.h"

namespace tavelnor {

// The calls a save makes: the C library's, with fsync after the flush and after the rename.
// Replaceable so that tests can make each one fail.
class SaveSystemCalls : public FileReplaceCalls {
 public:
  int Sync(std::FILE* file) override;
  void FlushFolder(const std::filesystem::path& folder) override;
};

class PosixFileSystem : public FileSystem {
 public:
  // A file written in place keeps its whole new text apart first: in its own folder, or where
  // that takes no file, in `spareFolder` (by default the user's state folder).
  PosixFileSystem();
  explicit PosixFileSystem(SaveSystemCalls& calls, std::string spareFolder = UserStateFolder())
      : calls_(calls), spareFolder_(std::move(spareFolder)) {}

  std::uint64_t FileSize(const std::string& path) override;
  Text ReadFile(const std::string& path) override;
  void ReplaceFile(const std::string& path, TextView bytes) override;
  std::optional<FileIdentity> Identify(const std::string& path) override;
  bool Exists(const std::string& path) override;
  bool FolderWritable(const std::string& folder) override;
  void CreateFolder(const std::string& folder) override;
  bool CreateNewFile(const std::string& path, TextView bytes) override;
  std::optional<Text> ReadIfPresent(const std::string& path) override;
  bool Store(const std::string& path, TextView bytes) override;

 private:
  SaveSystemCalls& calls_;
  std::string spareFolder_;
};

}  // namespace tavelnor
