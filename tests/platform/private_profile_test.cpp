/*
 * Checks PrivateProfile on a real settings file through PosixFileSystem: how values are read, cut
 * and defaulted, and how a write changes the file. The read tests put the raw file content in
 * place themselves and compare what comes back; the write tests compare the whole file, so an
 * unwanted change elsewhere in it shows too. Writes that are refused must leave the file, and the
 * folder around it, as they were.
 */
#include "core/settings/private_profile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/posix/posix_file_system.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;

class PrivateProfileTest : public ::testing::Test {
 protected:
  // The order of these members matters: they are initialised as declared, file needs folder, and
  // profile needs both file and files.
  TemporaryFolder folder;
  const fs::path file = folder.path() / "tavelnor.ini";
  PosixFileSystem files;
  const PrivateProfile profile{file.string(), files};

  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()));
  }
};

TEST_F(PrivateProfileTest, MissingFileReadsDefaultsAndIsNotCreated) {
  EXPECT_EQ(profile.ReadInteger("Tavelnor", "Height", 4321), 4321);
  EXPECT_EQ(profile.ReadText("Tavelnor", "FontSize", "12", 255), "12");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PrivateProfileTest, IntegerFromLeadingDigits) {
  struct Case {
    const char* name;
    Text stored;
    int expected;
  };
  // The default passed below is 999, so the zeros show that a stored value without leading digits
  // reads as 0 and not as the default. The last case is 2^32 - 1, which becomes -1 in 32 bits.
  const Case cases[] = {
      {"Decimal", "5760", 5760},
      {"Negative", "-1", -1},
      {"FractionCut", "13.5", 13},
      {"TrailingText", "12abc", 12},
      {"PlusSign", "+7", 7},
      {"BeyondSixteenBits", "70000", 70000},
      {"HexadecimalIsNotANumber", "&HFF", 0},
      {"Empty", "", 0},
      {"Letters", "abc", 0},
      {"SignOnly", "-", 0},
      {"DoubleSign", "--5", 0},
      {"WrapsAtThirtyTwoBits", "4294967295", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWholeFile(file, "[Tavelnor]\r\nHeight=" + c.stored + "\r\n");
    EXPECT_EQ(profile.ReadInteger("Tavelnor", "Height", 999), c.expected);
  }
}

TEST_F(PrivateProfileTest, TextCutToBufferLessOne) {
  // A size of 255 leaves room for 254 characters, one place being held back. The default is cut in
  // the same way as a stored value.
  const Text longValue(300, 'x');
  WriteWholeFile(file, "[Tavelnor]\r\nKWFontName=" + longValue + "\r\n");
  EXPECT_EQ(profile.ReadText("Tavelnor", "KWFontName", "", 255), Text(254, 'x'));
  EXPECT_EQ(profile.ReadText("Tavelnor", "Missing", longValue, 255), Text(254, 'x'));
}

TEST_F(PrivateProfileTest, WriteCreatesFileAndSectionAndLeavesNoTemporary) {
  EXPECT_TRUE(profile.WriteText("Tavelnor", "WindowState", "0"));
  EXPECT_TRUE(profile.WriteText("Tavelnor", "Top", "720"));
  // Section and key are found whatever their case: the value changes in its old place, and the
  // spelling already in the file stays.
  EXPECT_TRUE(profile.WriteText("tavelnor", "windowstate", "2"));
  EXPECT_EQ(ReadWholeFile(file), "[Tavelnor]\r\nWindowState=2\r\nTop=720\r\n");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(PrivateProfileTest, WriteKeepsTheFilesPermissions) {
  WriteWholeFile(file, "[Tavelnor]\r\nTop=1\r\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(profile.WriteText("Tavelnor", "Top", "2"));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PrivateProfileTest, FailedWritesLeaveEverythingAsItWas) {
  WriteWholeFile(file, "[Tavelnor]\r\nKWFontName=Gulim\r\n");
  // Written as it is, this value would end its line and add a second setting, CurrentCode=2, so it
  // is refused.
  EXPECT_FALSE(profile.WriteText("Tavelnor", "KWFontName", "x\r\nCurrentCode=2"));
  EXPECT_EQ(ReadWholeFile(file), "[Tavelnor]\r\nKWFontName=Gulim\r\n");

  // A settings path that cannot be read is not taken for an empty file and replaced.
  const fs::path notAFile = folder.path() / "folder.ini";
  fs::create_directory(notAFile);
  WriteWholeFile(notAFile / "inside", "kept");
  const PrivateProfile onFolder(notAFile.string(), files);
  // Reading falls back to the default without an error, while the write below must report failure.
  EXPECT_EQ(onFolder.ReadInteger("Tavelnor", "Top", 7), 7);
  EXPECT_FALSE(onFolder.WriteText("Tavelnor", "Top", "1"));
  EXPECT_EQ(ReadWholeFile(notAFile / "inside"), "kept");
  // The entries are the settings file and folder.ini; a temporary file would make a third.
  EXPECT_EQ(EntriesInFolder(), 2u);
}

}  // namespace
}  // namespace tavelnor
