#include "platform/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/error_kinds.h"
#include "tests/core/temp_folder.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;

enum class SaveStep { Create, Write, Flush, Rename };

// The real calls, except that the chosen step fails as a full disk would.
class FailingSaveCalls : public SaveSystemCalls {
 public:
  explicit FailingSaveCalls(SaveStep failing) : failing_(failing) {}
  int CreateTemporary(char* pathTemplate) override {
    return Fails(SaveStep::Create) ? -1 : SaveSystemCalls::CreateTemporary(pathTemplate);
  }
  ssize_t Write(int descriptor, const void* bytes, size_t count) override {
    return Fails(SaveStep::Write) ? -1 : SaveSystemCalls::Write(descriptor, bytes, count);
  }
  int Flush(int descriptor) override {
    return Fails(SaveStep::Flush) ? -1 : SaveSystemCalls::Flush(descriptor);
  }
  int Rename(const char* from, const char* to) override {
    return Fails(SaveStep::Rename) ? -1 : SaveSystemCalls::Rename(from, to);
  }

 private:
  bool Fails(SaveStep step) const {
    if (step != failing_) return false;
    errno = ENOSPC;
    return true;
  }
  SaveStep failing_;
};

class PosixFileSystemTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return folder.PathOf(name); }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int EntriesInFolder() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder.PathOf("")), {}));
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
  }

  TempFolder folder;
  PosixFileSystem files;
};

std::string EveryByteValue() {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  return bytes + "\r\n\x1A";
}

TEST_F(PosixFileSystemTest, SaveWritesTheBytesExactlyAndLeavesNoTemporaryFile) {
  const std::string path = PathOf("new.txt");
  files.ReplaceFile(path, EveryByteValue());
  EXPECT_EQ(ReadBytes(path), EveryByteValue());
  EXPECT_EQ(files.FileSize(path), EveryByteValue().size());
  EXPECT_EQ(files.ReadFile(path), EveryByteValue());
  EXPECT_EQ(EntriesInFolder(), 1);

  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(path), 0666 & ~mask);
}

TEST_F(PosixFileSystemTest, SaveOverAnExistingFileKeepsItsPermissions) {
  const std::string path = PathOf("old.txt");
  WriteBytes(path, "old content");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  files.ReplaceFile(path, "new");
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(PosixFileSystemTest, SaveThroughASymbolicLinkReplacesTheFileItNames) {
  const std::string target = PathOf("target.txt");
  const std::string link = PathOf("link.txt");
  WriteBytes(target, "old");
  fs::create_symlink(target, link);
  files.ReplaceFile(link, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "new");
}

TEST_F(PosixFileSystemTest, SaveFailingAtAnyStepLeavesTheOldFileIntactAndNoTemporaryFile) {
  const struct {
    const char* name;
    SaveStep step;
  } cases[] = {{"create", SaveStep::Create},
               {"write", SaveStep::Write},
               {"flush", SaveStep::Flush},
               {"rename", SaveStep::Rename}};
  const std::string path = PathOf("old.txt");
  for (const auto& failing : cases) {
    SCOPED_TRACE(failing.name);
    WriteBytes(path, "old content");
    FailingSaveCalls calls(failing.step);
    PosixFileSystem failingFiles(calls);
    try {
      failingFiles.ReplaceFile(path, "new content");
      ADD_FAILURE() << "the save did not fail";
    } catch (const SaveFailed& failure) {
      EXPECT_NE(std::string(failure.what()).find(path), std::string::npos) << failure.what();
    }
    EXPECT_EQ(ReadBytes(path), "old content");
    EXPECT_EQ(EntriesInFolder(), 1);
  }
}

TEST_F(PosixFileSystemTest, SaveIntoAMissingFolderFails) {
  EXPECT_THROW(files.ReplaceFile(PathOf("no-such-folder/file.txt"), "text"), SaveFailed);
}

TEST_F(PosixFileSystemTest, MissingOrNonRegularFilesAreNotFound) {
  const std::string cases[] = {PathOf("missing.txt"), PathOf(""),
                               PathOf("missing-folder/file.txt")};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    for (const auto& read : {+[](FileSystem& f, const std::string& p) { f.FileSize(p); },
                             +[](FileSystem& f, const std::string& p) { f.ReadFile(p); }}) {
      try {
        read(files, path);
        ADD_FAILURE() << "no error";
      } catch (const TavelnorError& error) {
        EXPECT_EQ(error.number(), ErrFileNotFound);
      }
    }
  }
}

}  // namespace
}  // namespace tavelnor
