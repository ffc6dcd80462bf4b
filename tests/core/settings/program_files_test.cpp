/*
 * Checks two linked choices: where the program's data lies and where its settings are kept. The
 * second takes the first's result as an argument, so a program beside conv.dat counts as portable
 * and one whose data lies elsewhere as installed. File existence and write permission are passed
 * in, which lets the cases use made-up paths.
 */
#include "core/settings/program_files.h"

#include <gtest/gtest.h>

#include <set>

#include "build_info.h"

namespace tavelnor {
namespace {

TEST(DataFolder, ProgramFolderWhenTheTableLiesThereElseTheInstalledDataFolder) {
  const std::set<std::string> files = {"/work/build/bin/conv.dat"};
  const auto exists = [&](const std::string& path) { return files.contains(path); };
  EXPECT_EQ(DataFolder("/work/build/bin/", exists), "/work/build/bin/");
  // The next expected paths rest on this value: /usr/bin/ joined with ../share/tavelnor/ must come
  // back resolved, as /usr/share/tavelnor/.
  ASSERT_EQ(build_info::DataFromProgram, "../share/tavelnor/");
  EXPECT_EQ(DataFolder("/usr/bin/", exists), "/usr/share/tavelnor/");
  EXPECT_EQ(DataFolder("/opt/tavelnor/bin/", exists), "/opt/tavelnor/share/tavelnor/");
  // A help file alone beside the program does not make it a portable copy: the table decides.
  EXPECT_EQ(DataFolder("/usr/local/bin/", [](const std::string& path) {
              return path == "/usr/local/bin/tavelnor.hlp";
            }),
            "/usr/local/share/tavelnor/");
}

TEST(ChooseSettingsFolder, BesideAProgramThatHoldsItsDataAndMayBeWrittenElseTheUsers) {
  struct Case {
    const char* name;
    std::string dataFolder;
    bool writable;
    std::string userConfigFolder;
    std::string expected;
  };
  const std::string program = "/work/build/bin/";
  // Only the first row has its data folder equal to the program folder and writable. With no user
  // folder to turn to, the last row falls back to the program folder even though writable is
  // false.
  const Case cases[] = {
      {"BuildFolder", program, true, "/home/u/.config", program},
      {"ReadOnlyPortableCopy", program, false, "/home/u/.config", "/home/u/.config/tavelnor/"},
      // Root, or a prefix in the user's home: installed all the same.
      {"InstalledButWritable", "/work/share/tavelnor/", true, "/home/u/.config",
       "/home/u/.config/tavelnor/"},
      {"Installed", "/work/share/tavelnor/", false, "/x/cfg/", "/x/cfg/tavelnor/"},
      {"NoConfigurationFolder", "/work/share/tavelnor/", false, "", program},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChooseSettingsFolder(program, c.dataFolder, c.writable, c.userConfigFolder),
              c.expected);
  }
}

}  // namespace
}  // namespace tavelnor
