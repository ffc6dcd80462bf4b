/*
 * Exercises PosixFileSystem's saving, creating and reading on real files in a temporary folder.
 * The fixture's own object makes the real calls; tests of failure build a second one on
 * FailingSaveCalls, which breaks a chosen step with ENOSPC. Old contents and the count of folder
 * entries then show that a failed save changed nothing and left no temporary file. Failed saves
 * arrive as SaveFailed, and unreadable paths as ErrFileNotFound.
 */
#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>

#include "core/error_kinds.h"
#include "tests/support/error_number_of.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;

enum class SaveStep { Create, Write, Flush, Rename };

// The real calls, except that the chosen step fails as a full disk would.
class FailingSaveCalls : public SaveSystemCalls {
 public:
  explicit FailingSaveCalls(SaveStep failing) : failing_(failing) {}
  std::FILE* CreateNew(const fs::path& file) override {
    return Fails(SaveStep::Create) ? nullptr : SaveSystemCalls::CreateNew(file);
  }
  std::size_t Write(std::FILE* file, const void* bytes, std::size_t count) override {
    // Zero bytes written is how a failed fwrite reports itself; the other overrides likewise
    // answer null or -1.
    return Fails(SaveStep::Write) ? 0 : SaveSystemCalls::Write(file, bytes, count);
  }
  int Flush(std::FILE* file) override {
    return Fails(SaveStep::Flush) ? -1 : SaveSystemCalls::Flush(file);
  }
  int Rename(const fs::path& from, const fs::path& to) override {
    return Fails(SaveStep::Rename) ? -1 : SaveSystemCalls::Rename(from, to);
  }

 private:
  bool Fails(SaveStep step) const {
    if (step != failing_) return false;
    // Set just for the chosen step, so the steps passed on to the real calls do not start with a
    // false ENOSPC.
    errno = ENOSPC;
    return true;
  }
  SaveStep failing_;
};

class PosixFileSystemTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return folder.PathOf(name); }
  int EntriesInFolder() const {
    // The empty name stands for the folder itself, and {} is the end iterator.
    return static_cast<int>(std::distance(fs::directory_iterator(folder.PathOf("")), {}));
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // Drops the file type bits and keeps the permission, set-id and sticky bits.
    return status.st_mode & 07777;
  }

  TemporaryFolder folder;
  PosixFileSystem files;
};

// 256 values plus three more bytes make 259. A stop at the zero byte or a translation of line ends
// would change the result.
std::string EveryByteValue() {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  return bytes + "\r\n\x1A";
}

TEST_F(PosixFileSystemTest, SaveWritesTheBytesExactlyAndLeavesNoTemporaryFile) {
  const std::string path = PathOf("new.txt");
  files.ReplaceFile(path, EveryByteValue());
  EXPECT_EQ(ReadWholeFile(path), EveryByteValue());
  EXPECT_EQ(files.FileSize(path), EveryByteValue().size());
  EXPECT_EQ(files.ReadFile(path), EveryByteValue());
  EXPECT_EQ(EntriesInFolder(), 1);

  // The mask can be read just by setting it, so it is put back at once. With a mask of 022 the new
  // file must have 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(path), 0666 & ~mask);
}

TEST_F(PosixFileSystemTest, SaveOverAnExistingFileKeepsItsPermissions) {
  const std::string path = PathOf("old.txt");
  WriteWholeFile(path, "old content");
  // 0640 differs from the 0644 a new file gets under the common mask 022, so lost permissions
  // would show.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  files.ReplaceFile(path, "new");
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(PosixFileSystemTest, SaveThroughASymbolicLinkReplacesTheFileItNames) {
  const std::string target = PathOf("target.txt");
  const std::string link = PathOf("link.txt");
  WriteWholeFile(target, "old");
  fs::create_symlink(target, link);
  files.ReplaceFile(link, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(target), "new");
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
    // Written anew each round, so that each step fails over the same old contents.
    WriteWholeFile(path, "old content");
    FailingSaveCalls calls(failing.step);
    PosixFileSystem failingFiles(calls);
    try {
      failingFiles.ReplaceFile(path, "new content");
      ADD_FAILURE() << "the save did not fail";
    } catch (const SaveFailed& failure) {
      // The message has to name the file, so the user can tell which save failed.
      EXPECT_NE(std::string(failure.what()).find(path), std::string::npos) << failure.what();
    }
    EXPECT_EQ(ReadWholeFile(path), "old content");
    EXPECT_EQ(EntriesInFolder(), 1);
  }
}

TEST_F(PosixFileSystemTest, SaveIntoAMissingFolderFails) {
  EXPECT_THROW(files.ReplaceFile(PathOf("no-such-folder/file.txt"), "text"), SaveFailed);
}

// The keeping of a changed document at a terminating signal: never over an existing file, and
// nothing half written left behind.
TEST_F(PosixFileSystemTest, CreatingANewFileNeverTouchesAnExistingOneNorLeavesAPartOne) {
  const std::string taken = PathOf("taken.save");
  WriteWholeFile(taken, "old content");
  // A taken name is answered with false; failures while writing throw SaveFailed instead.
  EXPECT_FALSE(files.CreateNewFile(taken, "new content"));
  EXPECT_EQ(ReadWholeFile(taken), "old content");

  const std::string fresh = PathOf("fresh.save");
  EXPECT_TRUE(files.CreateNewFile(fresh, EveryByteValue()));
  EXPECT_EQ(ReadWholeFile(fresh), EveryByteValue());

  // Both steps come after the file has been created, so a part-written file exists and must be
  // removed again.
  for (const SaveStep step : {SaveStep::Write, SaveStep::Flush}) {
    FailingSaveCalls calls(step);
    PosixFileSystem failingFiles(calls);
    const std::string failed = PathOf("failed.save");
    EXPECT_THROW(failingFiles.CreateNewFile(failed, "text"), SaveFailed);
    EXPECT_FALSE(fs::exists(failed));
  }
  // The two entries are taken.save and fresh.save.
  EXPECT_EQ(EntriesInFolder(), 2);
}

TEST_F(PosixFileSystemTest, MissingOrNonRegularFilesAreNotFound) {
  // The empty name gives the folder itself, which exists but is not a regular file.
  const std::string cases[] = {PathOf("missing.txt"), PathOf(""),
                               PathOf("missing-folder/file.txt")};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one list.
    for (const auto& read : {+[](FileSystem& f, const std::string& p) { f.FileSize(p); },
                             +[](FileSystem& f, const std::string& p) { f.ReadFile(p); }}) {
      EXPECT_EQ(ErrorNumberOf([&] { read(files, path); }), ErrFileNotFound);
    }
  }
}

}  // namespace
}  // namespace tavelnor
