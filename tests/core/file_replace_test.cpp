/*
 * Tests reading and replacing whole files against real files in a temporary folder. Reading tells
 * a missing file, which counts as empty, from a path that can't be read, which gives no value.
 * Replacing must be all or nothing: the old or the new contents stay complete, and the folder
 * gains no extra entry.
 */
#include "core/file_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/messages.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;

TEST(ReadFileIfPresent, MissingIsEmptyAndUnreadableIsNothing) {
  TemporaryFolder folder;
  EXPECT_EQ(ReadFileIfPresent(folder.path() / "missing"), Text());
  // The explicit length keeps the zero byte; without it the literal would end after the a.
  WriteWholeFile(folder.path() / "bytes", Text("a\0\r\n\xFF", 5));
  EXPECT_EQ(ReadFileIfPresent(folder.path() / "bytes"), Text("a\0\r\n\xFF", 5));
  EXPECT_EQ(ReadFileIfPresent(folder.path()), std::nullopt);
}

TEST(ReplaceFile, ReplacesWholeContentsWithoutLeftovers) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "tavelnor.ini";
  WriteWholeFile(file, "old contents that are longer");
  ASSERT_TRUE(ReplaceFile(file, "new").Replaced());
  EXPECT_EQ(ReadWholeFile(file), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, ThroughASymbolicLinkReplacesTheFileItNames) {
  TemporaryFolder folder;
  const fs::path target = folder.path() / "shared.ini";
  const fs::path link = folder.path() / "tavelnor.ini";
  WriteWholeFile(target, "old");
  fs::create_symlink(target, link);
  ASSERT_TRUE(ReplaceFile(link, "new").Replaced());
  // Replacing the link itself would leave shared.ini with its old contents.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(target), "new");
}

TEST(ReplaceFile, FailureKeepsTheTargetAndRemovesTheTemporary) {
  TemporaryFolder folder;
  const fs::path occupied = folder.path() / "tavelnor.ini";
  // A folder with something inside can't be overwritten by a file, so the replacement has to fail.
  fs::create_directory(occupied);
  WriteWholeFile(occupied / "inside", "kept");
  EXPECT_FALSE(ReplaceFile(occupied, "new").Replaced());
  EXPECT_EQ(ReadWholeFile(occupied / "inside"), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

  const FileReplaceOutcome noFolder =
      ReplaceFile(folder.path() / "missing" / "tavelnor.ini", "new");
  EXPECT_FALSE(noFolder.Replaced());
  EXPECT_EQ(noFolder.failedStep, messages::ReplaceCannotCreate);
  EXPECT_EQ(noFolder.error, ENOENT);
  EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

}  // namespace
}  // namespace tavelnor
