#pragma once
// The file system of the editor, on POSIX calls. A save never destroys the previous file: it
// writes a temporary file in the same folder, flushes it to the disk and renames it over the
// target, keeping an existing file's permissions.
#include <sys/types.h>

#include "platform/file_system.h"

namespace tavelnor {

// The system calls a save makes, replaceable so that tests can make each one fail. Each returns
// what its POSIX call returns and leaves errno set on failure.
class SaveSystemCalls {
 public:
  virtual ~SaveSystemCalls() = default;
  virtual int CreateTemporary(char* pathTemplate);  // mkstemp
  virtual ssize_t Write(int descriptor, const void* bytes, size_t count);
  virtual int Flush(int descriptor);  // fsync
  virtual int Rename(const char* from, const char* to);
};

class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem();
  explicit PosixFileSystem(SaveSystemCalls& calls) : calls_(calls) {}

  std::uint64_t FileSize(const std::string& path) override;
  Text ReadFile(const std::string& path) override;
  void ReplaceFile(const std::string& path, TextView bytes) override;

 private:
  SaveSystemCalls& calls_;
};

}  // namespace tavelnor
