#include "app/session_end.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/program_places.h"
#include "app/start_up.h"
#include "tests/app/app_fixture.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

class SessionEndTest : public AppTest {
 protected:
  void SetUp() override {
    // A portable copy: its settings and an untitled document's keep in its own folder.
    platform.process.SetExecutableDirectory(folder.path().string());
    // The presence of this file beside the program makes set-up choose the program's own folder,
    // so it must be there before SetUpEditor runs.
    platform.files.files[folder.PathOf("conv.dat")] = "";
    // Without a Hangul font set-up would end the program, and the ASSERT below would fail.
    InstallFonts({"Sans", "標準ハングル", "Gulim"});
    ASSERT_NO_THROW(SetUpEditor(editor));
  }

  std::string Folder() const { return folder.path().string() + "/"; }
  std::string SettingsFile() const { return Folder() + "tavelnor.ini"; }
  bool SettingsWritten() const { return platform.files.files.contains(SettingsFile()); }

  TemporaryFolder folder;
};

// The exact bytes beside the document, under the first free name; the settings as at close.
TEST_F(SessionEndTest, ATerminatingSignalKeepsAChangedDocumentBesideItself) {
  // The length is given because the text holds a null byte; read as a C string it would stop after
  // five of its seven bytes.
  const Text bytes("\x94\x70\r\n\x1A\x00z", 7);
  const struct Case {
    const char* name;
    std::string document;  // empty: untitled
    bool modified;
    std::vector<std::string> taken;
    std::string kept;  // empty: nothing kept
  } cases[] = {
      {"changed", "/home/kim/mail.txt", true, {}, "/home/kim/mail.txt.save"},
      {"changed, names taken", "/home/kim/mail.txt", true,
       {"/home/kim/mail.txt.save", "/home/kim/mail.txt.save.1"}, "/home/kim/mail.txt.save.2"},
      {"untitled", "", true, {}, "tavelnor.save"},
      {"unchanged", "/home/kim/mail.txt", false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the settings written by the case before, so that SettingsWritten speaks for this
    // case. The paths were fixed at set-up and do not depend on these entries.
    platform.files.files.clear();
    for (const std::string& taken : c.taken) platform.files.files[taken] = "earlier";
    platform.textBox.SetText(bytes);
    editor.state.CurrentFileName = c.document;
    editor.state.DocumentModified = c.modified;

    EXPECT_THROW(EndForTerminationSignal(editor), ProgramEnded);

    // The names already taken are expected with their old contents: keeping the text must step on
    // to the next number and not overwrite. With ".save" and ".save.1" taken, the text goes to
    // ".save.2".
    std::map<std::string, Text> expected;
    for (const std::string& taken : c.taken) expected[taken] = "earlier";
    if (!c.kept.empty()) {
      expected[c.kept.starts_with('/') ? c.kept : Folder() + c.kept] = bytes;
    }
    EXPECT_TRUE(SettingsWritten());
    // With the settings file removed, the two maps can be compared whole, and a stray extra file
    // would fail the test too.
    platform.files.files.erase(SettingsFile());
    EXPECT_EQ(platform.files.files, expected);
    EXPECT_TRUE(platform.messageBox.Shown().empty()) << "nobody is asked";
  }
}

// A folder that takes no file: the user's state folder keeps the text; where it takes none
// either, standard error says so and the program still ends, with status 1.
TEST_F(SessionEndTest, AKeepThatFailsBesideTheDocumentGoesToTheStateFolder) {
  platform.textBox.SetText("typed");
  editor.state.CurrentFileName = "/home/kim/mail.txt";
  editor.state.DocumentModified = true;
  platform.files.readOnlyFolders.insert("/home/kim");
  testing::internal::CaptureStderr();
  try {
    EndForTerminationSignal(editor);
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(platform.files.files.at("/home/user/.local/state/tavelnor/mail.txt.save"), "typed");
  EXPECT_TRUE(SettingsWritten());

  platform.files.files.clear();
  platform.files.readOnlyFolders.insert("/home/user/.local/state/tavelnor");
  testing::internal::CaptureStderr();
  try {
    EndForTerminationSignal(editor);
    ADD_FAILURE() << "the program did not end";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tavelnor: the changed text is not kept: cannot create /home/kim/mail.txt.save: "
            "Permission denied; cannot create /home/user/.local/state/tavelnor/mail.txt.save: "
            "Permission denied\n");
  EXPECT_TRUE(SettingsWritten());
}

// The session manager's question before a logout is the close question: Cancel cancels the
// logout and keeps the program; any other answer closes it as its frame would.
TEST_F(SessionEndTest, TheLogoutRequestAsksTheCloseQuestion) {
  platform.textBox.SetText("typed");
  editor.state.DocumentModified = true;
  platform.messageBox.QueueAnswer(MessageAnswer::Cancel);
  // True tells the caller that the logout is cancelled. The document stays marked as changed, so
  // the second request below asks again.
  EXPECT_TRUE(AnswerLogoutRequest(editor));
  EXPECT_EQ(platform.messageBox.Texts(),
            std::vector<std::string>{"(無題)は更新されています。保存しますか？"});
  EXPECT_FALSE(platform.process.Ended());
  EXPECT_FALSE(SettingsWritten());

  platform.messageBox.QueueAnswer(MessageAnswer::No);
  EXPECT_THROW(AnswerLogoutRequest(editor), ProgramEnded);
  EXPECT_TRUE(SettingsWritten());
}

// Installed, before its first close: the settings folder is made before the untitled text is
// kept in it.
TEST(SessionEnd, AnUntitledTextGoesToASettingsFolderMadeFirst) {
  scripted::ScriptedPlatform platform;
  // No "conv.dat" lies beside the program here, so the settings path falls in the user's
  // configuration folder, which does not exist yet.
  platform.process.SetExecutableDirectory("/usr/bin");
  platform.process.SetUserConfigFolder("/home/kim/.config");
  platform.screen.SetInstalledFonts({{.name = "標準ハングル"}});
  Editor editor{SharedState{}, platform.Interfaces()};
  ASSERT_NO_THROW(SetUpEditor(editor));
  platform.textBox.SetText("typed");
  editor.state.DocumentModified = true;

  EXPECT_THROW(EndForTerminationSignal(editor), ProgramEnded);
  // The prefix matches both CreateFolder and CreateNewFile, and the record keeps the order of the
  // calls, so the first two entries show that the folder came before the file.
  const std::vector<std::string> calls = platform.record.CallsStartingWith("Files.Create");
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "Files.CreateFolder(/home/kim/.config/tavelnor/)");
  EXPECT_EQ(calls[1], "Files.CreateNewFile(/home/kim/.config/tavelnor/tavelnor.save)");
  EXPECT_EQ(platform.files.files.at("/home/kim/.config/tavelnor/tavelnor.save"), "typed");
}

TEST(SettingsFolder, IsTheFolderOfTheSettingsFile) {
  SharedState state;
  state.IniPath = "/opt/tavelnor/tavelnor.ini";
  // The folder keeps its final separator, so a file name can be appended directly.
  EXPECT_EQ(SettingsFolder(state), "/opt/tavelnor/");
}

}  // namespace
}  // namespace tavelnor
