/*
 * Checks what PosixFileSystem leaves on disk when a save, a create or a read goes well or fails
 * partway. FailingSaveCalls stands between the file system object and the real calls and makes one
 * chosen step report an error; the tests then compare content, permission bits and the number of
 * folder entries with what they should be. The entry counts matter as much as the content, since a
 * forgotten temporary file shows up only there. A save normally puts a new file in place of the
 * old one, but a file with a second hard link is written in place, and there the whole new text
 * has to be kept elsewhere first.
 */
#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>

#include "core/messages/error_kinds.h"
#include "tests/support/error_number_of.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;

// None matches no call, so a FailingSaveCalls built with it fails no step and only its refusing
// folder has an effect.
enum class SaveStep { None, Create, Reserve, Write, Flush, Truncate, Sync, Rename };

// The real calls, except that the chosen step fails as a full disk would, and that a folder may
// take no new file (as one the user may not write).
class FailingSaveCalls : public SaveSystemCalls {
 public:
  // The first `passing` calls of the failing step go through.
  explicit FailingSaveCalls(SaveStep failing, fs::path refusingFolder = {}, int passing = 0)
      : failing_(failing), refusingFolder_(std::move(refusingFolder)), passing_(passing) {}
  std::FILE* CreateNew(const fs::path& file) override {
    // The refusal comes before the count in Fails, so a refused file uses up none of the passing
    // calls. The paths are compared as written, which means that refusingFolder_ must have no
    // trailing slash.
    if (!refusingFolder_.empty() && file.parent_path() == refusingFolder_) {
      errno = EACCES;
      return nullptr;
    }
    return Fails(SaveStep::Create) ? nullptr : SaveSystemCalls::CreateNew(file);
  }
  int Reserve(std::FILE* file, std::uint64_t size) override {
    return Fails(SaveStep::Reserve) ? -1 : SaveSystemCalls::Reserve(file, size);
  }
  std::size_t Write(std::FILE* file, const void* bytes, std::size_t count) override {
    // A failed write is told by a short count, not by -1: of 5000 bytes asked for in one call,
    // only 2500 are handed on.
    if (!Fails(SaveStep::Write)) return SaveSystemCalls::Write(file, bytes, count);
    // The first bytes went through, as on a disk that fills up midway.
    return SaveSystemCalls::Write(file, bytes, count / 2);
  }
  int Flush(std::FILE* file) override {
    return Fails(SaveStep::Flush) ? -1 : SaveSystemCalls::Flush(file);
  }
  int Truncate(std::FILE* file, std::uint64_t size) override {
    return Fails(SaveStep::Truncate) ? -1 : SaveSystemCalls::Truncate(file, size);
  }
  int Sync(std::FILE* file) override {
    return Fails(SaveStep::Sync) ? -1 : SaveSystemCalls::Sync(file);
  }
  int Rename(const fs::path& from, const fs::path& to) override {
    return Fails(SaveStep::Rename) ? -1 : SaveSystemCalls::Rename(from, to);
  }

 private:
  bool Fails(SaveStep step) {
    // The count goes down only when the step matches, because the first test cuts the second one
    // off. With passing 1, the first matching call sees 1 and goes through, the next sees 0 and
    // fails, and later ones see a negative number and fail too.
    if (step != failing_ || passing_-- > 0) return false;
    errno = ENOSPC;
    return true;
  }
  SaveStep failing_;
  fs::path refusingFolder_;
  int passing_;
};

// GoogleTest builds a new fixture for each test, so entry counts start from a folder of the test's
// own.
class PosixFileSystemTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return folder.PathOf(name); }
  // Counts direct entries only: a subfolder is one entry, whatever it holds.
  int EntriesInFolder() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder.PathOf("")), {}));
  }
  // Keeps the permission bits and drops the file type. A path that cannot be examined gives 0,
  // because status starts zeroed and the call's result is not looked at.
  static mode_t ModeOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
  }

  TemporaryFolder folder;
  PosixFileSystem files;
};

// Gives 259 bytes: the 256 values in order, then CR, LF and 0x1A. A save or read that stopped at a
// zero byte, translated line ends or took 0x1A for the end of the text would change the content or
// its length.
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

  // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 the new file must have mode 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(path), 0666 & ~mask);
}

TEST_F(PosixFileSystemTest, SaveOverAnExistingFileKeepsItsPermissions) {
  const std::string path = PathOf("old.txt");
  WriteWholeFile(path, "old content");
  // Under the common mask 022 a new file would get 0644, so 0640 shows that the mode was taken
  // over from the old file.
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
  // A save that renamed its temporary file onto the link's own path would turn the link into a
  // regular file and leave the target with the old text.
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
               {"sync", SaveStep::Sync},
               {"rename", SaveStep::Rename}};
  const std::string path = PathOf("old.txt");
  for (const auto& failing : cases) {
    SCOPED_TRACE(failing.name);
    WriteWholeFile(path, "old content");
    FailingSaveCalls calls(failing.step);
    // The spare folder would lie inside the test folder, so the count of one entry below also
    // shows that these failures do not create it.
    PosixFileSystem failingFiles(calls, PathOf("state/"));
    try {
      failingFiles.ReplaceFile(path, "new content");
      ADD_FAILURE() << "the save did not fail";
    } catch (const SaveFailed& failure) {
      EXPECT_NE(std::string(failure.what()).find(path), std::string::npos) << failure.what();
    }
    EXPECT_EQ(ReadWholeFile(path), "old content");
    EXPECT_EQ(EntriesInFolder(), 1);
  }
}

// A file written in place (here one with a second hard link): a failure before the first byte
// leaves it as it was; one after says where the whole new text is, kept in the folder or, where
// the folder takes no file, in the spare folder, readable by the user alone.
TEST_F(PosixFileSystemTest, SaveInPlaceFailingAtAnyStepLosesNoText) {
  // A save in place runs some steps twice, first for the kept text and then for the file itself.
  // With passing 1, "syncing" lets the kept text's sync through and fails the file's. The damaged
  // flag is the expected outcome: true where the failure comes after the old text has begun to be
  // overwritten, so that the exception must name a complete copy.
  const struct {
    const char* name;
    SaveStep step;
    int passing;  // calls of the step that go through: those for the kept new text come first
    bool folderRefuses;
    bool damaged;
  } cases[] = {{"creating the kept new text", SaveStep::Create, 0, false, false},
               {"writing the kept new text", SaveStep::Write, 0, false, false},
               {"syncing the kept new text", SaveStep::Sync, 0, false, false},
               {"reserving room", SaveStep::Reserve, 0, false, false},
               {"reserving room, folder refusing", SaveStep::Reserve, 0, true, false},
               {"writing", SaveStep::Write, 1, false, true},
               {"writing, folder refusing", SaveStep::Write, 1, true, true},
               {"flushing", SaveStep::Flush, 1, false, true},
               {"cutting to size", SaveStep::Truncate, 0, false, true},
               {"syncing", SaveStep::Sync, 1, false, true}};
  const std::string path = PathOf("old.txt");
  const std::string spare = PathOf("state/");
  // With 5000 bytes against the 11 of the old content, a write in place has to make the file
  // longer.
  const Text newText(5000, 'n');
  WriteWholeFile(path, "old content");
  // The second name is what forces writing in place: a rename would give the new text to one name
  // and leave the old text under the other.
  fs::create_hard_link(path, PathOf("other-name.txt"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWholeFile(path, "old content");
    // The parent_path() of a path ending in a slash is the same folder without the slash, which is
    // the form CreateNew compares with.
    FailingSaveCalls calls(c.step, c.folderRefuses ? fs::path(PathOf("")).parent_path() : fs::path(),
                           c.passing);
    PosixFileSystem failingFiles(calls, spare);
    try {
      failingFiles.ReplaceFile(path, newText);
      ADD_FAILURE() << "the save did not fail";
    } catch (const SaveFailed& failure) {
      const std::string kept = failure.WholeTextKeptAt();
      EXPECT_EQ(kept.empty(), !c.damaged) << kept;
      if (c.damaged) {
        EXPECT_EQ(ReadWholeFile(kept), newText);
        EXPECT_EQ(ModeOf(kept), 0600u);
        EXPECT_EQ(fs::path(kept).parent_path(),
                  fs::path(c.folderRefuses ? spare : PathOf("")).parent_path());
        // The kept text is left for the user after a failure, so the test removes it itself;
        // otherwise the counts below would be wrong for this case and the later ones.
        fs::remove(kept);
      } else {
        EXPECT_EQ(ReadWholeFile(path), "old content");
      }
    }
    // Two entries are the two names of the one file. The spare folder is the third once a case has
    // made it, and it stays there for the cases that follow.
    EXPECT_EQ(EntriesInFolder(), fs::exists(spare) ? 3 : 2);
    if (fs::exists(spare)) {
      EXPECT_TRUE(fs::is_empty(spare));
    }
  }
  // With no failing step the save must succeed although the folder takes no new file. The text
  // read through the other name shows that both names still share one file, and the empty spare
  // folder that the kept text goes away after success.
  FailingSaveCalls none(SaveStep::None, fs::path(PathOf("")).parent_path());
  PosixFileSystem refusedFiles(none, spare);
  refusedFiles.ReplaceFile(path, newText);
  EXPECT_EQ(ReadWholeFile(PathOf("other-name.txt")), newText);
  EXPECT_TRUE(fs::is_empty(spare));
}

TEST_F(PosixFileSystemTest, SaveIntoAMissingFolderFails) {
  EXPECT_THROW(files.ReplaceFile(PathOf("no-such-folder/file.txt"), "text"), SaveFailed);
}

// The keeping of a changed document at a terminating signal: never over an existing file, and
// nothing half written left behind.
TEST_F(PosixFileSystemTest, CreatingANewFileNeverTouchesAnExistingOneNorLeavesAPartOne) {
  const std::string taken = PathOf("taken.save");
  WriteWholeFile(taken, "old content");
  // A name already taken is an ordinary answer, false, while a failing disk raises SaveFailed as
  // below.
  EXPECT_FALSE(files.CreateNewFile(taken, "new content"));
  EXPECT_EQ(ReadWholeFile(taken), "old content");

  const std::string fresh = PathOf("fresh.save");
  EXPECT_TRUE(files.CreateNewFile(fresh, EveryByteValue()));
  EXPECT_EQ(ReadWholeFile(fresh), EveryByteValue());
  EXPECT_EQ(ModeOf(fresh), 0600u) << "a kept document is the user's alone";

  // Both steps come after the file has been created, so the failing call has to delete what it
  // made.
  for (const SaveStep step : {SaveStep::Write, SaveStep::Flush}) {
    FailingSaveCalls calls(step);
    PosixFileSystem failingFiles(calls, PathOf("state/"));
    const std::string failed = PathOf("failed.save");
    EXPECT_THROW(failingFiles.CreateNewFile(failed, "text"), SaveFailed);
    EXPECT_FALSE(fs::exists(failed));
  }
  // Only the taken and the fresh file remain; the spare folder was not created either.
  EXPECT_EQ(EntriesInFolder(), 2);
}

TEST_F(PosixFileSystemTest, MissingOrNonRegularFilesAreNotFound) {
  // The middle case is the test folder itself: it exists but is no regular file, and must give the
  // same error as a missing one.
  const std::string cases[] = {PathOf("missing.txt"), PathOf(""),
                               PathOf("missing-folder/file.txt")};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    // The plus sign turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not stand in one list.
    for (const auto& read : {+[](FileSystem& f, const std::string& p) { f.FileSize(p); },
                             +[](FileSystem& f, const std::string& p) { f.ReadFile(p); }}) {
      EXPECT_EQ(ErrorNumberOf([&] { read(files, path); }), ErrFileNotFound);
    }
  }
}

}  // namespace
}  // namespace tavelnor
