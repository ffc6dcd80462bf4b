/*
 * Checks that a recovery copy is offered to a later run only when the run that kept it is gone.
 * The first test forks a child that keeps a copy, and looks for it from the parent while the child
 * lives and again after its end. The second stays in one process and covers replacing and removing
 * the run's own copy, and finding the text of a save that was cut short.
 */
#include "platform/posix/posix_recovery_copies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;

// Another run, in a child process, keeps a copy; it then ends at once as a killed run would
// (nothing of it runs on), or stays alive until the writing end of `release` is closed.
pid_t RunThatKeeps(const std::string& folder, const RecoveryCopy& copy,
                   const int* release = nullptr) {
  // The child sends one byte once Keep() has returned, and the parent's read waits for it. Without
  // this the parent could look for the copy before it was written.
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    PosixRecoveryCopies copies(folder);
    const bool kept = copies.Keep(copy);
    [[maybe_unused]] const ssize_t told = ::write(ready[1], &kept, 1);
    // The child inherited the writing end too and must close its own, or its read would never see
    // the end of the pipe when the parent closes the other.
    if (release != nullptr) {
      ::close(release[1]);
      char ignored;
      [[maybe_unused]] const ssize_t done = ::read(release[0], &ignored, 1);
    }
    ::_exit(0);
  }
  bool kept = false;
  [[maybe_unused]] const ssize_t heard = ::read(ready[0], &kept, 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_TRUE(kept);
  return child;
}

TEST(PosixRecoveryCopies, ARunThatDidNotEndLeavesItsCopyOnlyOnceItIsGone) {
  TemporaryFolder state;
  const std::string folder = state.PathOf("tavelnor/");
  // The line break and percent sign in the name must come back unchanged. The explicit length of 5
  // keeps the final zero byte, which a plain C string would lose.
  const RecoveryCopy copy{.document = "/home/kim/mail\n%.txt", .bytes = Text("\x94\x70\r\n\0", 5)};
  PosixRecoveryCopies copies(folder);

  int release[2];
  ASSERT_EQ(::pipe(release), 0);
  const pid_t alive = RunThatKeeps(folder, copy, release);
  EXPECT_TRUE(copies.LeftBehind().empty()) << "a living run's copy was offered";
  ::close(release[1]);
  ::waitpid(alive, nullptr, 0);
  ::close(release[0]);

  // The child has been waited for by now, so it can no longer count as living.
  const std::vector<LeftRecoveryCopy> left = copies.LeftBehind();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].document, copy.document);
  EXPECT_EQ(left[0].bytes, copy.bytes);
  EXPECT_FALSE(left[0].ofCutShortSave);
  struct stat status {};
  ASSERT_EQ(::stat(left[0].file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  copies.Discard(left[0]);
  EXPECT_TRUE(copies.LeftBehind().empty());
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST(PosixRecoveryCopies, ThisRunsCopyIsReplacedAndRemovedAndACutShortSaveIsFound) {
  TemporaryFolder state;
  const std::string folder = state.PathOf("tavelnor/");
  {
    // The block ends the object's life before the folder is checked, so neither the copy nor its
    // lock may outlast it.
    PosixRecoveryCopies copies(folder);
    ASSERT_TRUE(copies.Keep({.document = "", .bytes = "first"}));
    ASSERT_TRUE(copies.Keep({.document = "", .bytes = "second"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);  // the copy and its lock
    copies.Remove();
  }
  EXPECT_TRUE(fs::is_empty(folder));

  WriteWholeFile(folder + "mail.txt.tavelnor-12345", "whole new text");
  PosixRecoveryCopies copies(folder);
  const std::vector<LeftRecoveryCopy> left = copies.LeftBehind();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0].ofCutShortSave);
  // The document name is the file name up to ".tavelnor-12345".
  EXPECT_EQ(left[0].document, "mail.txt");
  EXPECT_EQ(left[0].bytes, "whole new text");
}

}  // namespace
}  // namespace tavelnor
