/*
 * Saves over files in temporary folders and checks the contents together with what the name stands
 * for afterwards: inode, owner, links, mode and attributes. ReplaceFile makes its system calls
 * through a FileReplaceCalls object, so the subclasses here can refuse one step or record a mode
 * while the rest acts on real files. Two ways of saving are told apart by the inode: a new file
 * put in the old one's place changes it, and writing in place keeps it. Cases that need other
 * owners, another user or a mount run only as root.
 */
#include "platform/posix/file_replace.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <vector>
#include <functional>
#include <optional>

#include "core/messages/messages.h"
#include "core/settings/private_profile.h"
#include "platform/posix/posix_file_system.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;

// The folder of a file written in place keeps the whole new text meanwhile, so the spare folder
// is never needed here.
FileReplaceOutcome ReplaceByPlainCalls(const fs::path& file, TextView contents,
                                       const fs::path& spareFolder = "/nonexistent/state") {
  FileReplaceCalls plain;
  return ReplaceFile(file, contents, plain, spareFolder);
}

TEST(ReadFileIfPresent, MissingIsEmptyAndUnreadableIsNothing) {
  TemporaryFolder folder;
  EXPECT_EQ(ReadFileIfPresent(folder.path() / "missing"), Text());
  // The length is given because the text holds a zero byte; built from a plain C string it would
  // end after the "a".
  WriteWholeFile(folder.path() / "bytes", Text("a\0\r\n\xFF", 5));
  EXPECT_EQ(ReadFileIfPresent(folder.path() / "bytes"), Text("a\0\r\n\xFF", 5));
  // A folder is there but cannot be read as a file, so it must not pass for the empty text that a
  // missing file gives.
  EXPECT_EQ(ReadFileIfPresent(folder.path()), std::nullopt);
  // A file whose read fails with an input/output error.
  fs::create_symlink("/proc/self/mem", folder.path() / "failing");
  // Opening the link works; the read at offset 0 is what fails, as it asks for address 0 of this
  // process, which is not mapped.
  EXPECT_EQ(ReadFileIfPresent(folder.path() / "failing"), std::nullopt);
}

TEST(ReplaceFile, ReplacesWholeContentsWithoutLeftovers) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "tavelnor.ini";
  // Longer than the new text, so that a tail of old bytes would show if the file were merely
  // overwritten from its start.
  WriteWholeFile(file, "old contents that are longer");
  ASSERT_TRUE(ReplaceByPlainCalls(file, "new").Replaced());
  EXPECT_EQ(ReadWholeFile(file), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, ThroughASymbolicLinkReplacesTheFileItNames) {
  TemporaryFolder folder;
  const fs::path target = folder.path() / "shared.ini";
  const fs::path link = folder.path() / "tavelnor.ini";
  WriteWholeFile(target, "old");
  fs::create_symlink(target, link);
  ASSERT_TRUE(ReplaceByPlainCalls(link, "new").Replaced());
  // Putting a new file in place of the link itself would leave a plain file here and the old text
  // in the shared one.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(target), "new");
}

TEST(ReplaceFile, FailureKeepsTheTargetAndRemovesTheTemporary) {
  TemporaryFolder folder;
  const fs::path occupied = folder.path() / "tavelnor.ini";
  // A folder with something in it cannot be replaced by a file, so the save fails at the target
  // although its parent folder takes new files.
  fs::create_directory(occupied);
  WriteWholeFile(occupied / "inside", "kept");
  EXPECT_FALSE(ReplaceByPlainCalls(occupied, "new").Replaced());
  EXPECT_EQ(ReadWholeFile(occupied / "inside"), "kept");
  // The one entry is the occupied folder itself; a second would be the temporary file of the
  // failed save.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

  const FileReplaceOutcome noFolder =
      ReplaceByPlainCalls(folder.path() / "missing" / "tavelnor.ini", "new");
  EXPECT_FALSE(noFolder.Replaced());
  // The outcome names the step that failed and carries its errno. With no parent folder the first
  // step, creating the new file, already fails, and the save does not make the folder.
  EXPECT_EQ(noFolder.failedStep, messages::ReplaceCannotCreate);
  EXPECT_EQ(noFolder.error, ENOENT);
  EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

// Uses lstat, so a symbolic link would be described itself and not the file it names.
struct stat StatusOf(const fs::path& file) {
  struct stat status {};
  ::lstat(file.c_str(), &status);
  return status;
}

// The plain calls, except that the user may not write the file, or that the folder takes no new
// file for want of permission (the spare folder still does).
class RefusingCalls : public FileReplaceCalls {
 public:
  enum class Refusal { None, WriteFile, CreateInFolder };
  RefusingCalls(Refusal refusal, fs::path spareFolder)
      : refusal_(refusal), spareFolder_(std::move(spareFolder)) {}
  std::FILE* CreateNew(const fs::path& file) override {
    // The spare folder is recognised by comparing paths, so it must be given here in the same form
    // as to ReplaceFile.
    if (refusal_ != Refusal::CreateInFolder || file.parent_path() == spareFolder_) {
      return FileReplaceCalls::CreateNew(file);
    }
    // Set as the failing system call would set it, since the outcome's error is taken from errno.
    errno = EACCES;
    return nullptr;
  }
  bool MayWrite(const fs::path& file) override {
    if (refusal_ != Refusal::WriteFile) return FileReplaceCalls::MayWrite(file);
    errno = EACCES;
    return false;
  }

 private:
  Refusal refusal_;
  fs::path spareFolder_;
};

// What the name is after a save: the target's contents, and whether the same file (inode) holds
// them, keeping its owner and its other names.
TEST(ReplaceFile, KeepsWhatTheNameIsAndRefusesWhatTheUserMayNotWrite) {
  using Refusal = RefusingCalls::Refusal;
  // Only the plain file of this user may get a new inode. A second hard link or another owner
  // would be lost with a new file, and a closed folder takes none, so these are written in place.
  // The file that may not be written keeps its inode because nothing is done to it.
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
         ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "a file of another owner" && ::geteuid() != 0) continue;  // chown needs root
    TemporaryFolder folder;
    TemporaryFolder spare;
    const fs::path file = folder.path() / "document.txt";
    WriteWholeFile(file, "old contents that are longer");
    if (c.prepare) c.prepare(file);
    // Taken after `prepare`, so that the owner and link count compared below are the ones the save
    // has to keep.
    const struct stat before = StatusOf(file);
    RefusingCalls calls(c.refusal, spare.path());
    const FileReplaceOutcome outcome = ReplaceFile(file, "new", calls, spare.path());
    EXPECT_EQ(outcome.Replaced(), c.replaced);
    EXPECT_EQ(ReadWholeFile(file), c.replaced ? "new" : "old contents that are longer");
    const struct stat after = StatusOf(file);
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    // Writing in place reaches the text under both names; a new file would leave the old text
    // under the other one.
    if (before.st_nlink > 1) {
      EXPECT_EQ(ReadWholeFile(file.string() + ".other"), "new");
    }
    if (!c.replaced) {
      EXPECT_EQ(outcome.error, EACCES);
    }
    const auto entries = std::distance(fs::directory_iterator(folder.path()), {});
    EXPECT_EQ(entries, before.st_nlink > 1 ? 2 : 1) << "a temporary file was left behind";
    EXPECT_TRUE(fs::is_empty(spare.path())) << "the kept new text was left behind";
  }
}

TEST(ReplaceFile, ADanglingSymbolicLinkGetsTheFileItNames) {
  TemporaryFolder folder;
  fs::create_directory(folder.path() / "real");
  const fs::path link = folder.path() / "tavelnor.ini";
  // The link's target is relative and must be resolved from the link's folder, not from the
  // working directory. The file it names does not exist yet, and the save creates it.
  fs::create_symlink("real/shared.ini", link);
  ASSERT_TRUE(ReplaceByPlainCalls(link, "new").Replaced());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(folder.path() / "real" / "shared.ini"), "new");

  const fs::path loop = folder.path() / "loop";
  // A link that names itself: following it has to end in a failure, and the link must not be
  // replaced by a file.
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
  // The rights are given up in a child because setuid as root cannot be undone; this process stays
  // root for the later cases.
  const pid_t child = ::fork();
  if (child == 0) {
    // The order matters: once the user id is changed, the process may no longer change its groups.
    // Exit code 3 keeps a failed change apart from the save's own 0 or 1, and _exit leaves without
    // running the parent's exit handlers or flushing its copied buffers.
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
    ::_exit(save() ? 0 : 1);
  }
  int status = 0;
  // A child that was killed, or that ended with a code above 1, gave no answer about the save, so
  // this counts as a test failure and not as a refused save.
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
  const uid_t user = nobody->pw_uid;
  // The read-only file lies in the user's own folder, where a new file could take its place, yet
  // the save must respect its mode. In the second case the folder takes no new file. In the third
  // it does, but the sticky bit forbids renaming over another owner's file. Both are therefore
  // written in place.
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
  // The other user has to pass through this folder to reach the files below it.
  ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);
  // The user's state folder, where the text of a file written in place waits.
  const fs::path spare = root.path() / "state";
  fs::create_directory(spare);
  ASSERT_EQ(::chown(spare.c_str(), user, user), 0);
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
    // The save runs in the child, and only its yes or no comes back, through the exit code. The
    // checks below read the disk as root.
    const std::optional<bool> replaced =
        AsNobody([&] { return ReplaceByPlainCalls(file, "new", spare).Replaced(); });
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(*replaced, c.replaced);
    EXPECT_EQ(ReadWholeFile(file), c.replaced ? "new" : "old");
    // The owner shows how the save was done: a new file made by the child would belong to the
    // user, not to root.
    EXPECT_EQ(StatusOf(file).st_uid, c.fileOwner);
    EXPECT_TRUE(fs::is_empty(spare));
  }

  // The settings file in a program folder the user may not write, the file itself writable.
  const fs::path programFolder = root.path() / "program";
  fs::create_directory(programFolder);
  const fs::path ini = programFolder / "tavelnor.ini";
  WriteWholeFile(ini, "[Tavelnor]\r\nCurrentCode=0\r\n");
  ASSERT_EQ(::chmod(ini.c_str(), 0666), 0);
  SaveSystemCalls calls;
  PosixFileSystem files(calls, spare.string());
  const PrivateProfile profile(ini.string(), files);
  const std::optional<bool> stored =
      AsNobody([&] { return profile.WriteText("Tavelnor", "CurrentCode", "1"); });
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(*stored);
  // Only the one value changes; the section line and the CR LF line ends stay as they were.
  EXPECT_EQ(ReadWholeFile(ini), "[Tavelnor]\r\nCurrentCode=1\r\n");
}

// A small file system of its own, full but for `free` bytes; skipped where it cannot be mounted.
class SmallDisk {
 public:
  SmallDisk() {
    // A refused mount is only noted; the test asks Mounted() and skips. The size bounds what all
    // files on the disk hold together, 65536 bytes.
    mounted_ = ::mount("tavelnor-test", folder_.path().c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    // Runs before folder_ is destroyed, so the folder is no longer a mount point when it is
    // removed.
    if (mounted_) ::umount(folder_.path().c_str());
  }
  bool Mounted() const { return mounted_; }
  fs::path PathOf(const char* name) const { return folder_.path() / name; }
  // Fills the disk until no more than `free` bytes are left.
  void LeaveFree(std::size_t free) {
    const Text page(4096, 'f');
    std::FILE* filler = std::fopen(PathOf("filler").c_str(), "wb");
    // Each page is flushed at once, as a full disk shows only when the buffered bytes are really
    // written.
    while (std::fwrite(page.data(), 1, page.size(), filler) == page.size() &&
           std::fflush(filler) == 0) {
    }
    std::fclose(filler);
    // Cuts the filler back by `free` bytes. With 4096 bytes used by the document, it grows to
    // about 61440 and is cut to 40960, which leaves 20480. A filler no longer than `free` is
    // emptied.
    fs::resize_file(PathOf("filler"), fs::file_size(PathOf("filler")) > free
                                          ? fs::file_size(PathOf("filler")) - free
                                          : 0);
  }

 private:
  TemporaryFolder folder_;
  bool mounted_ = false;
};

// A file written in place on a disk with too little room for the new text: it keeps its old text
// whole, whether the room runs out for the new text kept apart or for the file itself.
TEST(ReplaceFile, InPlaceOnAFullDiskKeepsTheOldText) {
  const Text oldText(4096, 'o');
  // With 20480 bytes free, 32768 do not fit even as the copy kept apart. 16384 do and leave 4096,
  // but the file, 4096 long, then needs 12288 more to take the new text.
  for (const std::size_t newSize : {std::size_t{32768}, std::size_t{16384}}) {
    SCOPED_TRACE(newSize);
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "needs to mount a small tmpfs (root)";
    const fs::path file = disk.PathOf("document.txt");
    WriteWholeFile(file, oldText);
    // The second name is what makes the save write in place.
    fs::create_hard_link(file, disk.PathOf("other-name.txt"));
    disk.LeaveFree(20480);
    const FileReplaceOutcome outcome = ReplaceByPlainCalls(file, Text(newSize, 'n'));
    EXPECT_FALSE(outcome.Replaced());
    EXPECT_EQ(outcome.error, ENOSPC);
    // No copy of the new text is reported as kept, and the three entries counted below are the
    // document, its other name and the filler.
    EXPECT_TRUE(outcome.wholeTextKeptAt.empty());
    EXPECT_EQ(ReadWholeFile(file), oldText);
    EXPECT_EQ(std::distance(fs::directory_iterator(disk.PathOf("")), {}), 3);
  }
}

// Records the permissions of the file being written, at each write.
class ModeRecordingCalls : public FileReplaceCalls {
 public:
  std::size_t Write(std::FILE* file, const void* bytes, std::size_t count) override {
    // Asks the open file and not a name, because the text is at first written under a temporary
    // name.
    struct stat status {};
    ::fstat(::fileno(file), &status);
    modesWhileWritten.push_back(status.st_mode & 07777);
    return FileReplaceCalls::Write(file, bytes, count);
  }
  bool CarryAttributes(const fs::path& from, std::FILE* to) override {
    // A refusal here makes ReplaceFile give up the new file and write in place, as the test of the
    // access control list checks through the inode.
    if (refuseAttributes) {
      errno = EPERM;
      return false;
    }
    return FileReplaceCalls::CarryAttributes(from, to);
  }
  std::vector<mode_t> modesWhileWritten;
  bool refuseAttributes = false;
};

TEST(ReplaceFile, TheNewTextIsPrivateUntilCompleteThenTakesTheOldFilesMode) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "document.txt";
  WriteWholeFile(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
  ModeRecordingCalls calls;
  ASSERT_TRUE(ReplaceFile(file, "new", calls, "/nonexistent/state").Replaced());
  // One write, made while only the owner could read the file. The wider 0664 comes afterwards, so
  // nobody else can open a half-written text.
  EXPECT_EQ(calls.modesWhileWritten, std::vector<mode_t>{0600});
  EXPECT_EQ(StatusOf(file).st_mode & 07777, 0664u);

  // A file with no predecessor takes its mode from the umask: 0666 without 022 is 0644. The mask
  // is fixed for this one save so that the result does not depend on who runs the test, then put
  // back.
  const mode_t mask = ::umask(022);
  const fs::path fresh = folder.path() / "fresh.txt";
  ASSERT_TRUE(ReplaceFile(fresh, "new", calls, "/nonexistent/state").Replaced());
  ::umask(mask);
  EXPECT_EQ(calls.modesWhileWritten, (std::vector<mode_t>{0600, 0600}));
  EXPECT_EQ(StatusOf(fresh).st_mode & 07777, 0644u);
}

// "(none)" stands for any failure, so a lost attribute differs from an empty one. A value longer
// than 256 bytes would also read as "(none)".
std::string AttributeOf(const fs::path& file, const char* name) {
  std::string value(256, '\0');
  const ssize_t size = ::getxattr(file.c_str(), name, value.data(), value.size());
  return size < 0 ? std::string("(none)") : value.substr(0, static_cast<std::size_t>(size));
}

// An access control list as the system stores it: a version, then tag, permissions and id.
std::string AccessControlList(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  std::string bytes;
  // Writes the lowest byte first: put(2, 4) gives 02 00 00 00. Each entry takes 2 + 2 + 4 bytes,
  // so the five entries used below make 4 + 5 * 8 = 44 bytes.
  const auto put = [&](std::uint32_t value, int size) {
    for (int byte = 0; byte < size; ++byte) bytes.push_back(static_cast<char>(value >> (8 * byte)));
  };
  put(2, 4);
  for (const auto& [tag, permissions, id] : entries) {
    put(tag, 2);
    put(permissions, 2);
    put(id, 4);
  }
  return bytes;
}

// The group may read only; the list's mask, which the group bits of the mode show, lets the
// named user write.
TEST(ReplaceFile, CarriesTheAccessControlListAndExtendedAttributes) {
  // The id of entries that name no particular user; only the entry with 65534 names one.
  constexpr std::uint32_t Everyone = 0xFFFFFFFF;
  const std::string acl = AccessControlList({{0x01, 6, Everyone},
                                             {0x02, 6, 65534},
                                             {0x04, 4, Everyone},
                                             {0x10, 6, Everyone},
                                             {0x20, 4, Everyone}});
  // Carried attributes allow a new file, so the inode changes. Refused ones force writing in
  // place, which keeps the inode and the attributes with it. The name must end up with the same
  // list and mode both ways.
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "attributes refused: written in place" : "attributes carried");
    TemporaryFolder folder;
    const fs::path file = folder.path() / "document.txt";
    WriteWholeFile(file, "old");
    if (::setxattr(file.c_str(), "user.tavelnor", "kept", 4, 0) != 0 ||
        ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
      GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
    }
    // Read after the list is set, because setting it changes the mode. The mode then shows 0664
    // though the group's own entry is 4; a new file given the mode alone would let the group
    // write.
    const struct stat before = StatusOf(file);
    ModeRecordingCalls calls;
    calls.refuseAttributes = refused;
    ASSERT_TRUE(ReplaceFile(file, "new", calls, "/nonexistent/state").Replaced());
    EXPECT_EQ(ReadWholeFile(file), "new");
    EXPECT_EQ(StatusOf(file).st_ino == before.st_ino, refused);
    EXPECT_EQ(AttributeOf(file, "user.tavelnor"), "kept");
    EXPECT_EQ(AttributeOf(file, "system.posix_acl_access"), acl);
    EXPECT_EQ(StatusOf(file).st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
  }
}

// As the system refuses links in /tmp since protected_symlinks: a link in a sticky folder anyone
// may write is followed only when the user or the folder's owner owns it.
TEST(ReplaceFile, FollowsALinkInASharedFolderOnlyAsTheSystemWould) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files other owners";
  constexpr uid_t FolderOwner = 1;
  // Neither the folder's owner nor the user running the test, who is root with id 0.
  constexpr uid_t Stranger = 65534;
  const struct Case {
    const char* name;
    mode_t folderMode;
    uid_t linkOwner;
    bool followed;
  } cases[] = {
      {"a stranger's link in a shared folder", 01777, Stranger, false},
      {"the folder owner's link", 01777, FolderOwner, true},
      {"the user's own link", 01777, 0, true},
      {"a stranger's link in a folder that is not sticky", 0777, Stranger, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder target;
    TemporaryFolder shared;
    const fs::path file = target.path() / "secret.txt";
    WriteWholeFile(file, "old");
    const fs::path link = shared.path() / "mail.txt";
    fs::create_symlink(file, link);
    // lchown changes the link itself; chown would follow it and give away the file it names.
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(::chown(shared.path().c_str(), FolderOwner, FolderOwner), 0);
    ASSERT_EQ(::chmod(shared.path().c_str(), c.folderMode), 0);
    const FileReplaceOutcome outcome = ReplaceByPlainCalls(link, "new");
    EXPECT_EQ(outcome.Replaced(), c.followed);
    EXPECT_EQ(ReadWholeFile(file), c.followed ? "new" : "old");
    if (!c.followed) {
      // The same error the system gives when it refuses to follow such a link.
      EXPECT_EQ(outcome.error, EACCES);
    }
  }
}

}  // namespace
}  // namespace tavelnor
