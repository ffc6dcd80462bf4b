/*
 * Checks the replacement of a file's contents on a real file system, inside temporary folders.
 * ReplaceByPlainCalls uses the real system calls, RefusingCalls makes one permission question fail
 * with EACCES, and AsNobody repeats saves in a child process without root's rights. Comparing
 * inode, owner, link count and folder entries shows whether the file was swapped for a new one or
 * written in place, and whether a temporary stayed behind. The last test reaches the same saving
 * through PrivateProfile.
 */
#include "platform/posix/file_replace.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/messages.h"
#include "core/private_profile.h"
#include "platform/posix/posix_file_system.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;

// Passes the base class unchanged, so a failure comes from the file system itself and not from an
// override.
FileReplaceOutcome ReplaceByPlainCalls(const fs::path& file, TextView contents) {
  FileReplaceCalls plain;
  return ReplaceFile(file, contents, plain);
}

// Empty text and nullopt differ: a missing file counts as empty, while nullopt says that something
// is there but could not be read.
TEST(ReadFileIfPresent, MissingIsEmptyAndUnreadableIsNothing) {
  TemporaryFolder folder;
  EXPECT_EQ(ReadFileIfPresent(folder.path() / "missing"), Text());
  // The explicit length keeps the zero byte; built from the literal alone, the text would end
  // after "a".
  WriteWholeFile(folder.path() / "bytes", Text("a\0\r\n\xFF", 5));
  EXPECT_EQ(ReadFileIfPresent(folder.path() / "bytes"), Text("a\0\r\n\xFF", 5));
  EXPECT_EQ(ReadFileIfPresent(folder.path()), std::nullopt);
  // A file whose read fails with an input/output error.
  fs::create_symlink("/proc/self/mem", folder.path() / "failing");
  // On Linux this file opens, but reading at offset 0 meets an unmapped address, so the failure
  // comes after a successful open.
  EXPECT_EQ(ReadFileIfPresent(folder.path() / "failing"), std::nullopt);
}

TEST(ReplaceFile, ReplacesWholeContentsWithoutLeftovers) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "tavelnor.ini";
  // The old text is longer on purpose: overwriting without cutting would leave "new contents that
  // are longer".
  WriteWholeFile(file, "old contents that are longer");
  ASSERT_TRUE(ReplaceByPlainCalls(file, "new").Replaced());
  EXPECT_EQ(ReadWholeFile(file), "new");
  // The one entry is the file itself; a forgotten temporary would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, ThroughASymbolicLinkReplacesTheFileItNames) {
  TemporaryFolder folder;
  const fs::path target = folder.path() / "shared.ini";
  const fs::path link = folder.path() / "tavelnor.ini";
  WriteWholeFile(target, "old");
  fs::create_symlink(target, link);
  ASSERT_TRUE(ReplaceByPlainCalls(link, "new").Replaced());
  // Renaming over the link's own path would turn it into a regular file and leave the target at
  // "old".
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(target), "new");
}

TEST(ReplaceFile, FailureKeepsTheTargetAndRemovesTheTemporary) {
  TemporaryFolder folder;
  const fs::path occupied = folder.path() / "tavelnor.ini";
  fs::create_directory(occupied);
  // A file cannot be renamed over a folder, and the file inside shows that the folder was not
  // cleared to make room.
  WriteWholeFile(occupied / "inside", "kept");
  EXPECT_FALSE(ReplaceByPlainCalls(occupied, "new").Replaced());
  EXPECT_EQ(ReadWholeFile(occupied / "inside"), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

  const FileReplaceOutcome noFolder =
      ReplaceByPlainCalls(folder.path() / "missing" / "tavelnor.ini", "new");
  EXPECT_FALSE(noFolder.Replaced());
  // The outcome tells both the failed step and its errno: the parent folder is missing, so the
  // creation fails with ENOENT, and the save must not make that folder.
  EXPECT_EQ(noFolder.failedStep, messages::ReplaceCannotCreate);
  EXPECT_EQ(noFolder.error, ENOENT);
  EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

// lstat does not follow links, so a symbolic link would be described itself, not its target.
struct stat StatusOf(const fs::path& file) {
  struct stat status {};
  ::lstat(file.c_str(), &status);
  return status;
}

// The plain calls, except that the user may not write the file, or that the folder takes no new
// file for want of permission.
class RefusingCalls : public FileReplaceCalls {
 public:
  enum class Refusal { None, WriteFile, CreateInFolder };
  explicit RefusingCalls(Refusal refusal) : refusal_(refusal) {}
  std::FILE* CreateNew(const fs::path& file) override {
    if (refusal_ != Refusal::CreateInFolder) return FileReplaceCalls::CreateNew(file);
    // This refusal must not end the save: the case table expects the contents to be written in
    // place, with the inode unchanged.
    errno = EACCES;
    return nullptr;
  }
  bool MayWrite(const fs::path& file) override {
    if (refusal_ != Refusal::WriteFile) return FileReplaceCalls::MayWrite(file);
    // Set as a failing system call would set it; the test expects this value in outcome.error.
    errno = EACCES;
    return false;
  }

 private:
  Refusal refusal_;
};

// What the name is after a save: the target's contents, and whether the same file (inode) holds
// them, keeping its owner and its other names.
TEST(ReplaceFile, KeepsWhatTheNameIsAndRefusesWhatTheUserMayNotWrite) {
  using Refusal = RefusingCalls::Refusal;
  // A plain file is swapped by renaming, which gives a new inode. Renaming would part a file from
  // its second hard link and would give another owner's file to the saving user, so those cases
  // expect the same inode. A file the user may not write keeps its inode because nothing is done
  // to it.
  const struct Case {
    const char* name;
    Refusal refusal;
    std::function<void(const fs::path& file)> prepare;
    bool replaced;
    bool sameFile;  // written in place
  } cases[] = {
      {"a file of this user", Refusal::None, {}, true, false},
      {"a file the user may not write", Refusal::WriteFile, {}, false, true},
      {"a folder that takes no new file", Refusal::CreateInFolder, {}, true, true},
      {"a file with a second hard link", Refusal::None,
       [](const fs::path& file) { fs::create_hard_link(file, file.string() + ".other"); }, true,
       true},
      {"a file of another owner", Refusal::None,
       [](const fs::path& file) {
         // A failed ASSERT leaves just this lambda; the case then goes on with the failure
         // recorded.
         ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "a file of another owner" && ::geteuid() != 0) continue;  // chown needs root
    TemporaryFolder folder;
    const fs::path file = folder.path() / "document.txt";
    WriteWholeFile(file, "old contents that are longer");
    // Cases with {} hold an empty std::function, and calling that would throw.
    if (c.prepare) c.prepare(file);
    // Taken after prepare, which may change the owner or the link count that the save has to keep.
    const struct stat before = StatusOf(file);
    RefusingCalls calls(c.refusal);
    const FileReplaceOutcome outcome = ReplaceFile(file, "new", calls);
    EXPECT_EQ(outcome.Replaced(), c.replaced);
    EXPECT_EQ(ReadWholeFile(file), c.replaced ? "new" : "old contents that are longer");
    const struct stat after = StatusOf(file);
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    if (before.st_nlink > 1) {
      // Both names must still share one inode, so the new text has to show under the other name as
      // well.
      EXPECT_EQ(ReadWholeFile(file.string() + ".other"), "new");
    }
    if (!c.replaced) {
      EXPECT_EQ(outcome.error, EACCES);
    }
    // The {} becomes a default directory_iterator, which is the end. The hard link case has two
    // entries, document.txt and document.txt.other.
    const auto entries = std::distance(fs::directory_iterator(folder.path()), {});
    EXPECT_EQ(entries, before.st_nlink > 1 ? 2 : 1) << "a temporary file was left behind";
  }
}

TEST(ReplaceFile, ADanglingSymbolicLinkGetsTheFileItNames) {
  TemporaryFolder folder;
  fs::create_directory(folder.path() / "real");
  const fs::path link = folder.path() / "tavelnor.ini";
  // A relative target counts from the link's folder, not from the working directory.
  // real/shared.ini does not exist yet, so the save has to create it there.
  fs::create_symlink("real/shared.ini", link);
  ASSERT_TRUE(ReplaceByPlainCalls(link, "new").Replaced());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(folder.path() / "real" / "shared.ini"), "new");

  const fs::path loop = folder.path() / "loop";
  // A link that names itself never resolves; the save must fail and not put a regular file in the
  // link's place.
  fs::create_symlink("loop", loop);
  EXPECT_FALSE(ReplaceByPlainCalls(loop, "new").Replaced());
  EXPECT_TRUE(fs::is_symlink(loop));
}

// Runs `save` as the user "nobody" in a child process; its result, or nothing when this process
// cannot take that user (it is not root, or there is no such user).
std::optional<bool> AsNobody(const std::function<bool()>& save) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr) return std::nullopt;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  const pid_t child = ::fork();
  // The child leaves through _exit, so the exit handlers and destructors it shares with the parent
  // do not run a second time.
  if (child == 0) {
    // The order matters: after setuid the process is no longer root and could not change its
    // groups. Exit code 3 keeps a failed switch apart from the save's own 0 and 1.
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
    ::_exit(save() ? 0 : 1);
  }
  int status = 0;
  // Code 0 means replaced and 1 means refused. A higher code or death by a signal gives no answer
  // about the save, so it counts as a test failure.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) > 1) {
    ADD_FAILURE() << "the unprivileged save did not run";
    return std::nullopt;
  }
  return WEXITSTATUS(status) == 0;
}

// Where permission bits stop root nothing: the same saves as an ordinary user.
TEST(ReplaceFile, AsAnOrdinaryUserKeepsToThePermissions) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "needs root to become nobody";
  // Copied now because getpwnam may reuse its buffer, and AsNobody calls it again for each case.
  const uid_t user = nobody->pw_uid;
  // In the first case the folder would allow a rename, so the refusal must come from the file's
  // own mode. In the second the folder takes no temporary file. In the third anyone may create
  // files, but the sticky bit forbids renaming over another owner's file. The last two can
  // therefore succeed just by writing in place.
  const struct Case {
    const char* name;
    uid_t fileOwner;
    mode_t fileMode;
    uid_t folderOwner;
    mode_t folderMode;
    bool replaced;
  } cases[] = {
      {"a file the user made read-only", user, 0444, user, 0755, false},
      {"a writable file in a folder the user may not write", 0, 0666, 0, 0755, true},
      {"a writable file of another owner in a sticky folder", 0, 0666, 0, 01777, true},
  };
  TemporaryFolder root;
  // The other user needs search permission here to reach the case folders inside.
  ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = root.path() / c.name;
    fs::create_directory(folder);
    const fs::path file = folder / "document.txt";
    WriteWholeFile(file, "old");
    ASSERT_EQ(::chown(file.c_str(), c.fileOwner, c.fileOwner), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const std::optional<bool> replaced =
        AsNobody([&] { return ReplaceByPlainCalls(file, "new").Replaced(); });
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(*replaced, c.replaced);
    EXPECT_EQ(ReadWholeFile(file), c.replaced ? "new" : "old");
    EXPECT_EQ(StatusOf(file).st_uid, c.fileOwner);
  }

  // The settings file in a program folder the user may not write, the file itself writable.
  const fs::path programFolder = root.path() / "program";
  fs::create_directory(programFolder);
  const fs::path ini = programFolder / "tavelnor.ini";
  WriteWholeFile(ini, "[Tavelnor]\r\nCurrentCode=0\r\n");
  ASSERT_EQ(::chmod(ini.c_str(), 0666), 0);
  PosixFileSystem files;
  const PrivateProfile profile(ini.string(), files);
  // The folder belongs to root and takes no new file from this user, so the setting can be stored
  // just by writing the file in place.
  const std::optional<bool> stored =
      AsNobody([&] { return profile.WriteText("Tavelnor", "CurrentCode", "1"); });
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(*stored);
  EXPECT_EQ(ReadWholeFile(ini), "[Tavelnor]\r\nCurrentCode=1\r\n");
}

}  // namespace
}  // namespace tavelnor
