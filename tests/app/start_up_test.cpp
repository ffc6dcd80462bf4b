/*
 * Runs the editor's start, exit and close against a scripted platform and compares the resulting
 * state, settings text, window, menus and recorded calls. A typical test writes settings, calls
 * Load and looks at the editor; tests of storing go on to Close and read the settings back.
 * Settings and documents are entries in the scripted platform's file map, and the temporary folder
 * supplies the path they are filed under. The end of the program arrives as a ProgramEnded
 * exception, so a test can go on to inspect what was left. Fonts, program directory and settings
 * must be in place before the start, which reads them.
 */
#include "app/start_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/help_and_about.h"
#include "app/program_places.h"
#include "document/unexpected_error.h"
#include "tests/app/app_fixture.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

// 640 x 480 pixels at 96 dots per inch.
constexpr ScreenSize SmallScreen{9600, 7200};

// A program directory of its own, a 640 x 480 screen and one font of each kind installed.
class StartUpTest : public AppTest {
 protected:
  // Prepares the platform but does not start the editor, so that a test can still change the
  // directory, fonts, settings or command line first.
  void SetUp() override {
    MakePortableCopy(platform);
    platform.screen.SetSize(SmallScreen);
    InstallFonts({"Sans", "標準ハングル", "Gulim"});
  }

  // This is the key of the settings in the scripted file map. It matches the path the editor uses
  // as long as the program directory is the fixture's folder and counts as a portable copy.
  std::string IniFile() const { return folder.PathOf("tavelnor.ini"); }
  // Replaces the whole settings text, so nothing from an earlier case in the same test remains in
  // it.
  void WriteIni(TextView contents) { platform.files.files[IniFile()] = Text(contents); }
  bool IniExists() const { return platform.files.files.contains(IniFile()); }
  // A missing file gives an empty text instead of the exception at() would throw, so a search in
  // it fails as an ordinary expectation.
  Text Ini() const { return IniExists() ? platform.files.files.at(IniFile()) : Text(); }

  // The assertion leaves this helper alone, not the test that called it: after a failed load the
  // test's next lines still run. Load may be called again on the same editor, and then has to set
  // everything anew.
  void Load() { ASSERT_NO_THROW(SetUpEditor(editor)); }

  // The program in `folder` with "conv.dat" beside it, as in a build or a portable copy.
  void MakePortableCopy(scripted::ScriptedPlatform& program) const {
    // The program parameter lets a test prepare a second platform with the same folder, beside the
    // fixture's own.
    program.process.SetExecutableDirectory(folder.path().string());
    program.files.files[folder.PathOf("conv.dat")] = "";
  }

  // ShutDown does not return; it leaves by the exception. The editor and the platform survive it,
  // so a test may read the file afterwards or even close a second time.
  void Close() { EXPECT_THROW(ShutDown(editor), ProgramEnded); }

  TemporaryFolder folder;
};

TEST_F(StartUpTest, LoadSetsPathsAndHelpFileInTheProgramDirectory) {
  // Set before the start, so that the check for false below shows the start clearing it.
  editor.state.DocumentModified = true;
  Load();
  const std::string directory = folder.path().string() + "/";
  EXPECT_EQ(editor.state.IniPath, directory + "tavelnor.ini");
  EXPECT_EQ(editor.state.ConvDatPath, directory + "conv.dat");
  EXPECT_EQ(platform.help.HelpFile(), directory + "tavelnor.hlp");
  EXPECT_FALSE(editor.state.DocumentModified);
  // The whole list is compared, so a second switch to the busy pointer, or one never undone, fails
  // as well.
  EXPECT_EQ(platform.record.CallsStartingWith("Window.SetBusyPointer"),
            (std::vector<std::string>{"Window.SetBusyPointer(true)",
                                      "Window.SetBusyPointer(false)"}));
}

// Installed: the data in the data folder beside the program's, the settings in the user's
// configuration folder, which the close creates. A copy without its data, or in a folder the
// user may not write, is treated alike.
TEST_F(StartUpTest, AnInstalledProgramUsesItsDataFolderAndTheUsersSettingsFolder) {
  // Settings stay beside the program when conv.dat is there and the folder can be written, as the
  // fixture arranges. None of these rows has both, so all three must end in the user's folder.
  const struct {
    const char* name;
    bool tableBeside;
    bool folderWritable;
  } cases[] = {
      {"Installed", false, false},
      {"InstalledWhereTheUserMayWrite", false, true},
      {"ReadOnlyPortableCopy", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scripted::ScriptedPlatform installed;
    installed.process.SetExecutableDirectory("/opt/tavelnor/bin");
    installed.process.SetUserConfigFolder(folder.PathOf("config"));
    if (c.tableBeside) installed.files.files["/opt/tavelnor/bin/conv.dat"] = "";
    if (!c.folderWritable) installed.files.readOnlyFolders.insert("/opt/tavelnor/bin/");
    // One Hangul font has to be installed, or the start would end the program before there were
    // any paths to check.
    installed.screen.SetInstalledFonts({{.name = "標準ハングル"}});
    Editor started{SharedState{}, installed.Interfaces()};
    ASSERT_NO_THROW(SetUpEditor(started));

    // The data follow the table alone: a read-only copy still uses its own bin folder, though its
    // settings go elsewhere. Without the table, /opt/tavelnor/bin leads to
    // /opt/tavelnor/share/tavelnor/.
    const std::string data = c.tableBeside ? "/opt/tavelnor/bin/" : "/opt/tavelnor/share/tavelnor/";
    EXPECT_EQ(started.state.ConvDatPath, data + "conv.dat");
    EXPECT_EQ(installed.help.HelpFile(), data + "tavelnor.hlp");
    const std::string settings = folder.PathOf("config") + "/tavelnor/";
    EXPECT_EQ(started.state.IniPath, settings + "tavelnor.ini");
    EXPECT_EQ(SettingsFolder(started.state), settings);

    EXPECT_THROW(ShutDown(started), ProgramEnded);
    EXPECT_TRUE(installed.files.folders.contains(settings));
    // The count covers start and close together, so the folder must be made exactly once in the
    // whole run.
    EXPECT_EQ(installed.record.CallsStartingWith("Files.CreateFolder").size(), 1u);
  }
}

TEST_F(StartUpTest, DirectoryEndingInTheSeparatorGetsNoSecond) {
  // Replaces the directory from SetUp. Adding a separator blindly would give a path with two
  // slashes before tavelnor.ini, which would not equal the expected one.
  platform.process.SetExecutableDirectory(folder.path().string() + "/");
  Load();
  EXPECT_EQ(editor.state.IniPath, folder.path().string() + "/tavelnor.ini");
}

TEST_F(StartUpTest, FirstStartWithoutFileCentresTheDefaultWindow) {
  Load();
  EXPECT_EQ(platform.window.CurrentState(), WindowState::Normal);
  // On the 9600 by 7200 screen the default size is centred both ways: (7200 - 5760) / 2 = 720 from
  // the top and (9600 - 5760) / 2 = 1920 from the left.
  const WindowGeometry& geometry = platform.window.CurrentGeometry();
  EXPECT_EQ(geometry.height, 5760);
  EXPECT_EQ(geometry.width, 5760);
  EXPECT_EQ(geometry.top, 720);
  EXPECT_EQ(geometry.left, 1920);
  EXPECT_EQ(editor.state.CurrentCode, DocumentCode::ShiftKs);
  const FontAttributes expected{.name = "標準ハングル", .size = 12};
  EXPECT_EQ(platform.textBox.CurrentFont(), expected);
  // Starting creates no settings file; that is left to the close.
  EXPECT_FALSE(IniExists());
}

// A settings file that fails in the read (an input/output error) reads as missing, with one
// line on standard error, and the start goes on; the close does not write over it.
TEST_F(StartUpTest, UnreadableSettingsReadAsMissingWithOneLine) {
  platform.files.failingReads[IniFile()] = ErrFileNotFound;
  // Googletest allows one capture of standard error at a time, so this one is read back before the
  // second start begins its own.
  testing::internal::CaptureStderr();
  Load();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tavelnor: cannot read the settings file " + IniFile() +
                "; the defaults are used\n");
  EXPECT_EQ(platform.window.CurrentGeometry().height, 5760);
  EXPECT_EQ(platform.textBox.CurrentFont().name, "標準ハングル");
  Close();
  EXPECT_TRUE(platform.record.CallsStartingWith("Files.Store").empty());

  // With the failure lifted the file is simply absent, as the close stored nothing. The silent
  // second start shows that a missing file and a failing read are told apart.
  platform.files.failingReads.clear();
  testing::internal::CaptureStderr();
  Load();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a missing file is no fault";
}

TEST_F(StartUpTest, PlacementDefaultsFollowTheStoredValues) {
  struct PlacementCase {
    const char* name;
    const char* ini;
    WindowGeometry expected;
  };
  // A position that is not stored is half the space left over: 7200 - 6000 gives 600, and 9600 -
  // 9000 gives 300. Halves go to the even neighbour: 1199 / 2 = 599.5 becomes 600, and 1197 / 2 =
  // 598.5 becomes 598. Both rows are needed, since cutting off would give 599 for the first and
  // rounding up 599 for the second. The last row also shows that section and key names match in
  // any case.
  const PlacementCase cases[] = {
      {.name = "HeightWithoutTop",
       .ini = "[Tavelnor]\r\nHeight=6000\r\n",
       .expected = {.top = 600, .left = 1920, .width = 5760, .height = 6000}},
      {.name = "WidthWithoutLeft",
       .ini = "[Tavelnor]\r\nWidth=9000\r\n",
       .expected = {.top = 720, .left = 300, .width = 9000, .height = 5760}},
      {.name = "HalfRoundsDownToEven",
       .ini = "[Tavelnor]\r\nHeight=6001\r\n",
       .expected = {.top = 600, .left = 1920, .width = 5760, .height = 6001}},
      {.name = "HalfRoundsUpToEven",
       .ini = "[Tavelnor]\r\nHeight=6003\r\n",
       .expected = {.top = 598, .left = 1920, .width = 5760, .height = 6003}},
      {.name = "AllStored",
       .ini = "[tavelnor]\r\ntop=1\r\nLEFT=2\r\nWidth=3\r\nHeight=4\r\n",
       .expected = {.top = 1, .left = 2, .width = 3, .height = 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteIni(c.ini);
    // The same editor is started again for each case, so a value the new text lacks must return to
    // its default: the width is 5760 again after the row that stored 9000.
    Load();
    const WindowGeometry& geometry = platform.window.CurrentGeometry();
    EXPECT_EQ(geometry.top, c.expected.top);
    EXPECT_EQ(geometry.left, c.expected.left);
    EXPECT_EQ(geometry.width, c.expected.width);
    EXPECT_EQ(geometry.height, c.expected.height);
  }
}

// A window that keeps a smallest outer size, as a real one does.
class SmallestSizeWindow : public scripted::ScriptedMainWindow {
 public:
  using ScriptedMainWindow::ScriptedMainWindow;
  // A request below the limit is raised without notice, so the caller learns the real height only
  // by reading the geometry back.
  void SetHeight(int twips) override { ScriptedMainWindow::SetHeight(std::max(twips, 1500)); }
  void SetWidth(int twips) override { ScriptedMainWindow::SetWidth(std::max(twips, 3000)); }
};

TEST_F(StartUpTest, PlacementDefaultsCentreTheSizeTheWindowKeptNotTheSizeStored) {
  SmallestSizeWindow window(platform.record);
  platform.screen.SetSize(SmallScreen);
  platform.screen.SetInstalledFonts({{.name = "標準ハングル"}});
  // Everything but the window is the fixture's, so WriteIni and the program directory apply to
  // this editor too. The window is declared first and so outlives the editor that uses it.
  Editor started{SharedState{},
                 Platform{window, platform.textBox, platform.messageBox, platform.dialogs,
                          platform.clipboard, platform.help, platform.files, platform.screen,
                          platform.process, platform.recovery}};
  WriteIni("[Tavelnor]\r\nHeight=300\r\nWidth=600\r\n");
  ASSERT_NO_THROW(SetUpEditor(started));
  const WindowGeometry& geometry = window.CurrentGeometry();
  EXPECT_EQ(geometry.height, 1500);
  EXPECT_EQ(geometry.width, 3000);
  // Centring must use the size read back from the window: (7200 - 1500) / 2 = 2850. The stored
  // height of 300 would give 3450 and put the window too low.
  EXPECT_EQ(geometry.top, (7200 - 1500) / 2);
  EXPECT_EQ(geometry.left, (9600 - 3000) / 2);
}

TEST_F(StartUpTest, StoredTextAttributesReachTheBoxAndComeBackInStoredForm) {
  WriteIni("[Tavelnor]\r\nFontSize=13.5\r\nFontBold=1\r\nFontItalic=0\r\nFontStrikethru=-1\r\n"
           "FontUnderline=7\r\nFontColor=&HFF\r\n");
  Load();
  // Any stored number but 0 turns an attribute on, here 1, -1 and 7, and the colour may be written
  // in hexadecimal: &HFF is 255.
  const FontAttributes expected{.name = "標準ハングル",
                                .size = 13.5,
                                .bold = true,
                                .italic = false,
                                .strikethrough = true,
                                .underline = true,
                                .color = 255};
  EXPECT_EQ(platform.textBox.CurrentFont(), expected);
  Close();
  const Text ini = Ini();
  // The close writes one form whatever was read: true becomes -1, so the 1 and the 7 both change,
  // and the colour becomes decimal. The size keeps its fraction.
  for (const char* stored :
       {"FontSize=13.5\r\n", "FontBold=-1\r\n", "FontItalic=0\r\n", "FontStrikethru=-1\r\n",
        "FontUnderline=-1\r\n", "FontColor=255\r\n"}) {
    SCOPED_TRACE(stored);
    EXPECT_NE(ini.find(stored), Text::npos);
  }
}

TEST_F(StartUpTest, FontNameOf300CharactersIsCutTo254Bytes) {
  const std::string cut(254, 'N');
  // The family is installed under the name of 254 bytes, so the stored name of 300 can match it
  // only after the cut.
  InstallFonts({"Sans", "標準ハングル", cut});
  WriteIni("[Tavelnor]\r\nOtherFontName=" + std::string(300, 'N') + "\r\n");
  Load();
  EXPECT_EQ(editor.state.FontNames[DocumentCode::Iso2022Kr], cut);
}

TEST_F(StartUpTest, CloseWritesEveryValueInOrderAndKeepsTheRestOfTheFile) {
  WriteIni("; kept as it is\r\n"
           "[Other]\r\n"
           "Height=1\r\n"
           "[Tavelnor]\r\n"
           "FontColor=&HFF\r\n"
           "Custom = mine\r\n"
           "WindowState=0\r\n");
  Load();
  platform.window.SetTop(100);
  platform.window.SetLeft(200);
  platform.window.SetHeight(3000);
  platform.window.SetWidth(4000);
  // The names stand in the order of the code numbers, Shift-KS, KS and the other, and the close
  // stores them under KWFontName, KSFontName and OtherFontName.
  editor.state.FontNames = {"標準ハングル", "Gulim", "Sans"};
  editor.state.CurrentCode = DocumentCode::Ks;
  platform.record.Clear();
  Close();
  // Keys already in the section are replaced where they stand, so FontColor stays ahead of
  // WindowState. Missing ones follow the section's last line in a fixed order. The comment, the
  // unknown Custom key with its spacing and the Height of the other section must come through
  // untouched.
  EXPECT_EQ(Ini(),
            "; kept as it is\r\n"
            "[Other]\r\n"
            "Height=1\r\n"
            "[Tavelnor]\r\n"
            "FontColor=255\r\n"
            "Custom = mine\r\n"
            "WindowState=0\r\n"
            "Top=100\r\n"
            "Left=200\r\n"
            "Height=3000\r\n"
            "Width=4000\r\n"
            "FontSize=12\r\n"
            "FontBold=0\r\n"
            "FontItalic=0\r\n"
            "FontStrikethru=0\r\n"
            "FontUnderline=0\r\n"
            "KWFontName=標準ハングル\r\n"
            "KSFontName=Gulim\r\n"
            "OtherFontName=Sans\r\n"
            "CurrentCode=1\r\n");
  // The help is told to quit even though this run never showed it.
  const std::vector<std::pair<HelpCommand, int>> quitOnly = {{HelpCommand::Quit, 0}};
  EXPECT_EQ(platform.help.Shown(), quitOnly);
  EXPECT_TRUE(platform.process.Ended());
}

TEST_F(StartUpTest, AStoredNameWithTheToolkitsFoundryTagFindsItsFamily) {
  InstallFonts({"P052", "標準ハングル", "Gulim"});
  // The tag in square brackets after the family is dropped before the search, so "P052 [urw]"
  // finds "P052", and the state then holds the bare name.
  WriteIni("[Tavelnor]\r\nKWFontName=標準ハングル [UKWN]\r\nOtherFontName=P052 [urw]\r\n");
  Load();
  EXPECT_EQ(editor.state.FontNames[DocumentCode::ShiftKs], "標準ハングル");
  EXPECT_EQ(editor.state.FontNames[DocumentCode::Iso2022Kr], "P052");
}

TEST_F(StartUpTest, ClosingMaximisedOrMinimisedLeavesTheStoredRectangle) {
  for (const WindowState state : {WindowState::Maximized, WindowState::Minimized}) {
    SCOPED_TRACE(static_cast<int>(state));
    const std::string stored = "Top=10\r\nLeft=20\r\nHeight=3000\r\nWidth=4000\r\n";
    // The file stores the enumerator's number, so the same cast serves for writing the state here
    // and for finding it after the close.
    WriteIni("[Tavelnor]\r\nWindowState=" + std::to_string(static_cast<int>(state)) + "\r\n" +
             stored);
    Load();
    EXPECT_EQ(platform.window.CurrentState(), state);
    EXPECT_EQ(platform.window.CurrentGeometry().height, 3000);
    // A height that could come from nowhere else: were the close to store the rectangle in this
    // state, 9999 would turn up in the file.
    platform.window.SetHeight(9999);
    Close();
    const Text ini = Ini();
    // The position found must equal the length of the section's header line, 12 bytes. So the
    // state and the four stored values still follow the header directly, unchanged and in their
    // old order.
    EXPECT_EQ(ini.find("WindowState=" + std::to_string(static_cast<int>(state)) + "\r\n" + stored),
              std::string("[Tavelnor]\r\n").size());
    EXPECT_EQ(ini.find("9999"), Text::npos);
  }
}

TEST_F(StartUpTest, CodeIsoStaysIsoAndCodesAboveItAreStoredAsShiftKs) {
  WriteIni("[Tavelnor]\r\nCurrentCode=2\r\n");
  Load();
  EXPECT_EQ(editor.state.CurrentCode, DocumentCode::Iso2022Kr);
  EXPECT_EQ(platform.textBox.CurrentFont().name, "Sans");
  // The menu items are numbered as the codes are, so item 2 is the one for code 2.
  EXPECT_TRUE(platform.window.MenuChecked("mnuCodeChange", 2));
  Close();
  EXPECT_NE(Ini().find("CurrentCode=2\r\n"), Text::npos);

  // A value outside the enumeration, as no command makes one, still stores as Shift-KS.
  editor.state.CurrentCode = static_cast<DocumentCode>(3);
  // A second close on the same editor. The first left CurrentCode=2 in the file, so finding 0 now
  // shows that this one replaced it.
  Close();
  EXPECT_NE(Ini().find("CurrentCode=0\r\n"), Text::npos);
}

// The fields from code onwards are what the start must settle on. The shown font is the one in the
// text box for that code, and the two flags are the states of the first two font commands.
struct FontKindCase {
  const char* name;
  std::vector<std::string> installed;
  const char* ini;
  DocumentCode code;
  const char* shownFont;
  bool shiftKsFontEnabled;
  bool ksFontEnabled;
};

TEST_F(StartUpTest, CodeOfAKindWithoutFontSwitchesAndItsFontCommandIsDisabled) {
  const FontKindCase cases[] = {
      {.name = "NoShiftKsFont",
       .installed = {"Sans", "Gulim"},
       .ini = "[Tavelnor]\r\nCurrentCode=0\r\n",
       .code = DocumentCode::Ks,
       .shownFont = "Gulim",
       .shiftKsFontEnabled = false,
       .ksFontEnabled = true},
      {.name = "NoKsFont",
       .installed = {"Sans", "OMKS明朝"},
       .ini = "[Tavelnor]\r\nCurrentCode=1\r\n",
       .code = DocumentCode::ShiftKs,
       .shownFont = "OMKS明朝",
       .shiftKsFontEnabled = true,
       .ksFontEnabled = false},
      {.name = "StoredShiftKsFontGoneAnotherInstalled",
       .installed = {"Sans", "Gulim", "ＫＳ韓国明朝"},
       .ini = "[Tavelnor]\r\nCurrentCode=0\r\nKWFontName=標準ハングル\r\n",
       .code = DocumentCode::ShiftKs,
       .shownFont = "ＫＳ韓国明朝",
       .shiftKsFontEnabled = true,
       .ksFontEnabled = true},
      {.name = "CodeOutOfRangeReadsAsShiftKs",
       .installed = {"Sans", "OMKS明朝", "Gulim"},
       .ini = "[Tavelnor]\r\nCurrentCode=7\r\n",
       .code = DocumentCode::ShiftKs,
       .shownFont = "OMKS明朝",
       .shiftKsFontEnabled = true,
       .ksFontEnabled = true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new platform and editor for each case, so that no menu check, disabled command or font
    // list carries over from the one before.
    scripted::ScriptedPlatform fresh;
    MakePortableCopy(fresh);
    std::vector<InstalledFont> fonts;
    for (const std::string& name : c.installed) fonts.push_back({.name = name});
    fresh.screen.SetInstalledFonts(fonts);
    Editor started{SharedState{}, fresh.Interfaces()};
    WriteIni(c.ini);
    ASSERT_NO_THROW(SetUpEditor(started));
    EXPECT_EQ(started.state.CurrentCode, c.code);
    EXPECT_EQ(fresh.textBox.CurrentFont().name, c.shownFont);
    // Goes through all three code items, so that a check mark left on a second one fails too. The
    // item number is printed with a failure.
    for (int item = 0; item < 3; ++item) {
      EXPECT_EQ(fresh.window.MenuChecked("mnuCodeChange", item),
                item == static_cast<int>(c.code))
          << item;
    }
    EXPECT_EQ(fresh.window.MenuEnabled("mnuFontSelect", 0), c.shiftKsFontEnabled);
    EXPECT_EQ(fresh.window.MenuEnabled("mnuFontSelect", 1), c.ksFontEnabled);
    // The third font command and the KS code command stay enabled in every case, also where no KS
    // font is installed.
    EXPECT_TRUE(fresh.window.MenuEnabled("mnuFontSelect", 2));
    EXPECT_TRUE(fresh.window.MenuEnabled("mnuCodeChange", 1));
  }
}

TEST_F(StartUpTest, WithoutHangulFontTheProgramEndsBeforeShowingItsWindow) {
  InstallFonts({"Sans", "Serif"});
  // The file is named so that the later check on Process.CommandLine means something: the program
  // has to end before it even asks for the command line.
  platform.process.SetCommandLine("/tmp/letter.txt");
  EXPECT_THROW(StartUp(editor), ProgramEnded);
  ASSERT_EQ(platform.messageBox.Shown().size(), 1u);
  const MessageRequest& message = platform.messageBox.Shown()[0];
  EXPECT_EQ(message.text, "ハングル・フォントがインストールされていません。\r\nプログラムを終了します。");
  EXPECT_EQ(message.icon, MessageIcon::Stop);
  EXPECT_EQ(message.buttons, MessageButtons::Ok);
  EXPECT_EQ(message.title, "エラー");
  EXPECT_TRUE(platform.process.Ended());
  EXPECT_FALSE(platform.window.Shown());
  EXPECT_FALSE(platform.window.AcceptsDroppedFiles());
  // The pointer is still busy because the program ends inside the set-up, before the step that
  // would restore it.
  EXPECT_TRUE(platform.window.Busy());
  EXPECT_TRUE(platform.record.CallsStartingWith("Process.CommandLine").empty());
  // This end does not pass through the close: the help gets no quit command and no settings are
  // written.
  EXPECT_TRUE(platform.help.Shown().empty());
  EXPECT_FALSE(IniExists());
}

TEST_F(StartUpTest, CommandLineFileOpensWithItsOwnCaseBeforeDropsAreAccepted) {
  platform.files.files["/home/Kim/Letter.TXT"] = "Annyeong";
  // The trailing blanks are not part of the name. The state keeps the path with its capitals,
  // which a file system that tells case apart needs, while the caption shows it in small letters.
  platform.process.SetCommandLine("/home/Kim/Letter.TXT   ");
  ASSERT_NO_THROW(StartUp(editor));
  EXPECT_EQ(editor.state.CurrentFileName, "/home/Kim/Letter.TXT");
  EXPECT_EQ(platform.textBox.Bytes(), "Annyeong");
  EXPECT_EQ(platform.window.CurrentCaption(), "Tavelnor - [/home/kim/letter.txt]");
  EXPECT_FALSE(editor.state.DocumentModified);

  const std::vector<std::string>& calls = platform.record.Calls();
  // Gives the index of the first such call, or the number of calls if there is none. A missing
  // call therefore counts as later than all others.
  const auto position = [&](std::string_view call) {
    return std::ranges::find(calls, call) - calls.begin();
  };
  EXPECT_LT(position("Window.SetBusyPointer(false)"), position("Window.Show"));
  EXPECT_LT(position("Window.Show"), position("Process.CommandLine"));
  EXPECT_LT(position("Process.CommandLine"), position("Window.AcceptDroppedFiles"));
  // Without this line a missing AcceptDroppedFiles would pass, since its position would be the
  // number of calls and so still lie after the one before it.
  EXPECT_LT(position("Window.AcceptDroppedFiles"), std::ssize(calls));
}

TEST_F(StartUpTest, CommandLineNamingNoFileLeavesAnEmptyUntitledDocument) {
  platform.process.SetCommandLine("/home/kim/gone.txt");
  ASSERT_NO_THROW(StartUp(editor));
  // The message does not stop the start: the document stays untitled and empty, and dropped files
  // are accepted as usual.
  EXPECT_EQ(platform.messageBox.Texts(), std::vector<std::string>{"指定された文書ファイルがありません"});
  EXPECT_EQ(editor.state.CurrentFileName, "");
  EXPECT_EQ(platform.textBox.Bytes(), "");
  EXPECT_EQ(platform.window.CurrentCaption(), "Tavelnor - (無題)");
  EXPECT_TRUE(platform.window.AcceptsDroppedFiles());
}

// A new window has no caption of its own: the start-up gives it the untitled one.
TEST_F(StartUpTest, BlankCommandLineOpensNothingAndTheWindowIsUntitled) {
  platform.process.SetCommandLine("   ");
  ASSERT_NO_THROW(StartUp(editor));
  // Blanks alone count as no name, so not even the size of a file is asked for.
  EXPECT_TRUE(platform.record.CallsStartingWith("Files.FileSize").empty());
  EXPECT_TRUE(platform.record.CallsStartingWith("Files.ReadFile").empty());
  EXPECT_EQ(platform.window.CurrentCaption(), "Tavelnor - (無題)");
  EXPECT_TRUE(platform.window.Shown());
}

TEST_F(StartUpTest, ExitOnAChangedDocument) {
  Load();
  platform.textBox.SetText("typed");
  editor.state.DocumentModified = true;

  platform.messageBox.QueueAnswer(MessageAnswer::Cancel);
  // After Cancel, Exit returns normally and must have changed nothing: the text is still there and
  // no settings are stored.
  ASSERT_NO_THROW(Exit(editor));
  EXPECT_FALSE(platform.process.Ended());
  EXPECT_EQ(platform.textBox.Bytes(), "typed");
  EXPECT_FALSE(IniExists());

  platform.messageBox.QueueAnswer(MessageAnswer::No);
  EXPECT_THROW(Exit(editor), ProgramEnded);
  // Both calls are counted, one question each. No then goes straight to the close, without a file
  // dialog, and the settings are stored.
  EXPECT_EQ(platform.messageBox.Shown().size(), 2u);
  EXPECT_TRUE(platform.dialogs.FileRequests().empty());
  EXPECT_TRUE(IniExists());
}

TEST_F(StartUpTest, CloseRequestIsVetoedOnlyByCancel) {
  Load();
  // The test leaves the modified flag alone: text in an untitled document is enough to bring up
  // the question.
  platform.textBox.SetText("typed");
  struct {
    MessageAnswer answer;
    bool vetoed;
  } const cases[] = {{MessageAnswer::Cancel, true}, {MessageAnswer::No, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    platform.messageBox.QueueAnswer(c.answer);
    EXPECT_EQ(!MayClose(editor), c.vetoed);
    // MayClose only gives the answer. Even when closing is allowed, ending the program is left to
    // the caller.
    EXPECT_FALSE(platform.process.Ended());
  }
  // No answer is queued for this last call, because an empty untitled document must close without
  // a question.
  platform.textBox.SetText("");
  EXPECT_TRUE(MayClose(editor));  // nothing to lose: no question
}

TEST_F(StartUpTest, EndThroughTheUnexpectedErrorHandlerRunsNoCloseHandler) {
  const Text stored = "[Tavelnor]\r\nHeight=6000\r\nCurrentCode=0\r\n";
  WriteIni(stored);
  Load();
  // The height and the code now differ from the file, so a close handler run by mistake would show
  // up as changed settings.
  platform.window.SetHeight(3000);
  editor.state.CurrentCode = DocumentCode::Ks;
  EXPECT_THROW(UnexpectedError(editor, "Code Change", 5), ProgramEnded);
  EXPECT_EQ(Ini(), stored);
  EXPECT_TRUE(platform.help.Shown().empty());
}

TEST_F(StartUpTest, HelpWindowIsClosedAtCloseAfterHelpWasShown) {
  Load();
  ShowHelpContents(editor);
  Close();
  // Quit has to come after the contents were shown, so that the help window does not outlive the
  // program.
  const std::vector<std::pair<HelpCommand, int>> expected = {{HelpCommand::Contents, 0},
                                                             {HelpCommand::Quit, 0}};
  EXPECT_EQ(platform.help.Shown(), expected);
}

TEST(KeyPress, EveryCharacterButEscapeMarksTheDocumentChanged) {
  struct {
    int key;
    bool modified;
  } const cases[] = {{27, false}, {8, true}, {9, true}, {13, true}, {'a', true}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    scripted::ScriptedPlatform platform;
    // A new editor for each key, as the flag is not cleared by a later key and one change would
    // hide the next result.
    Editor editor{SharedState{}, platform.Interfaces()};
    NoteTypedCharacter(editor, c.key);
    EXPECT_EQ(editor.state.DocumentModified, c.modified);
  }
}

// Needs no start of the program, so it builds on the plain fixture without settings, fonts or a
// program folder.
class ResizeTest : public AppTest {};

TEST_F(ResizeTest, TextBoxFillsTheInnerAreaAtEverySize) {
  // The sizes include an empty area and a very narrow, tall one: the box takes the inner size as
  // it is, with no smallest size or margin.
  for (const InnerArea inner : {InnerArea{8000, 5000}, InnerArea{0, 0}, InnerArea{15, 30000}}) {
    platform.window.SetInner(inner);
    FitTextBoxToWindow(editor);
    EXPECT_EQ(platform.textBox.Width(), inner.width);
    EXPECT_EQ(platform.textBox.Height(), inner.height);
  }
}

}  // namespace
}  // namespace tavelnor
