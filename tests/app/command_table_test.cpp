#include "app/command_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/app/app_fixture.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

struct ExpectedItem {
  std::string_view menu;  // the top menu's caption
  std::string_view caption;
  std::string_view control;
  int index;
  std::string_view shortcut;
  bool enabled;
  bool checkable;
  bool hasCommand;
};

// The menu bar as the user sees it, item by item.
constexpr ExpectedItem ExpectedMenuBar[] = {
    {"ファイル(&F)", "新規作成(&N)", "mnuNew", 0, "", true, false, true},
    {"ファイル(&F)", "開く(&O)...", "mnuFileOpen", 0, "", true, false, true},
    {"ファイル(&F)", "カーソル位置へ読み込む(&I)...", "mnuFileOpen", 1, "", true, false, true},
    {"ファイル(&F)", "上書き保存(&S)", "mnuFileSave", 0, "", true, false, true},
    {"ファイル(&F)", "名前を付けて保存(&A)...", "mnuFileSaveAs", 0, "", true, false, true},
    {"ファイル(&F)", "", "mnuSeparater2", 0, "", true, false, false},
    {"ファイル(&F)", "終了(&X)", "mnuEnd", 0, "", true, false, true},
    {"編集(&E)", "切りとり(&T)", "mnuCut", 0, "Ctrl+X", true, false, true},
    {"編集(&E)", "コピー(&C)", "mnuCopy", 0, "Ctrl+C", true, false, true},
    {"編集(&E)", "貼り付け(&P)", "mnuPaste", 0, "Ctrl+V", true, false, true},
    {"編集(&E)", "削除(&D)", "mnuDelete", 0, "", true, false, true},
    {"編集(&E)", "", "mnuSeparater1", 0, "", true, false, false},
    {"編集(&E)", "すべてを選択(&A)", "mnuAllSelect", 0, "Ctrl+A", true, false, true},
    {"編集(&E)", "引用符挿入(&I)", "mnuInyoufu", 0, "", true, false, true},
    {"文字コード(&C)", "Shift-KS(&W)", "mnuCodeChange", 0, "Ctrl+W", true, true, true},
    {"文字コード(&C)", "KS Code(&S)", "mnuCodeChange", 1, "Ctrl+S", true, true, true},
    {"文字コード(&C)", "iso-2022-kr(&I)", "mnuCodeChange", 2, "Ctrl+I", true, true, true},
    {"特殊変換(&S)", "Base64(&B)", "mnuBase64", 0, "Ctrl+B", false, false, false},
    {"特殊変換(&S)", "BinHex(&H)", "mnuBinHex", 0, "Ctrl+H", false, false, false},
    {"特殊変換(&S)", "Quoted Printable(&Q)", "mnuQP", 0, "Ctrl+Q", true, false, true},
    {"特殊変換(&S)", "uudecode(&U)", "mnuUUdecode", 0, "Ctrl+U", false, false, false},
    {"特殊変換(&S)", "", "mnuSeparater4", 0, "", true, false, false},
    {"特殊変換(&S)", "7bit(&T)", "mnu7bit", 0, "Ctrl+T", true, false, true},
    {"特殊変換(&S)", "Eudora(&U)", "mnuEudora", 0, "Ctrl+E", true, false, true},
    {"特殊変換(&S)", "NIFTY GateWay(&G)", "mnuNIFTY", 0, "Ctrl+G", true, false, true},
    {"特殊変換(&S)", "", "mnuSeparater5", 0, "", true, false, false},
    {"特殊変換(&S)", "Shift-JIS(&J)", "mnuShiftJIS", 0, "Ctrl+J", true, false, true},
    {"フォント(&O)", "Shift-KSフォント(&W)...", "mnuFontSelect", 0, "", true, false, true},
    {"フォント(&O)", "KSフォント(&S)...", "mnuFontSelect", 1, "", true, false, true},
    {"フォント(&O)", "その他のフォント(&O)...", "mnuFontSelect", 2, "", true, false, true},
    {"ヘルプ(&H)", "目次(&C)", "mnuHelpIndex", 0, "", true, false, true},
    {"ヘルプ(&H)", "ヘルプの使い方(&H)", "mnuHelponHelp", 0, "", true, false, true},
    {"ヘルプ(&H)", "", "mnuSeparater3", 0, "", true, false, false},
    {"ヘルプ(&H)", "バージョン情報(&A)...", "mnuVersion", 0, "", true, false, true},
};

TEST(CommandTable, MatchesTheMenuBarItemByItem) {
  const std::vector<std::string_view> menus = {"ファイル(&F)", "編集(&E)", "文字コード(&C)",
                                               "特殊変換(&S)", "フォント(&O)", "ヘルプ(&H)"};
  const std::vector<std::string_view> controls = {"mnuFile", "mnuEdit", "mnuCode",
                                                  "mnuSpecialConvert", "mnuFont", "mnuHelp"};
  ASSERT_EQ(MenuBar().size(), menus.size());
  std::size_t row = 0;
  for (std::size_t menu = 0; menu < menus.size(); ++menu) {
    const TopMenu& top = MenuBar()[menu];
    EXPECT_EQ(top.caption, menus[menu]);
    EXPECT_EQ(top.control, controls[menu]);
    for (const MenuItem& item : top.items) {
      ASSERT_LT(row, std::size(ExpectedMenuBar));
      const ExpectedItem& expected = ExpectedMenuBar[row++];
      SCOPED_TRACE(std::string(expected.control) + " " + std::to_string(expected.index));
      EXPECT_EQ(top.caption, expected.menu);
      EXPECT_EQ(item.caption, expected.caption);
      EXPECT_EQ(item.IsSeparator(), expected.caption.empty());
      EXPECT_EQ(item.control, expected.control);
      EXPECT_EQ(item.index, expected.index);
      EXPECT_EQ(item.shortcut, expected.shortcut);
      EXPECT_EQ(item.enabledAtStart, expected.enabled);
      EXPECT_EQ(item.checkable, expected.checkable);
      EXPECT_EQ(item.command != nullptr, expected.hasCommand);
    }
  }
  EXPECT_EQ(row, std::size(ExpectedMenuBar));
}

TEST(CommandTable, CtrlSBelongsToKsCodeAndSaveHasNoShortcut) {
  std::vector<std::string_view> ctrlS;
  for (const TopMenu& top : MenuBar()) {
    for (const MenuItem& item : top.items) {
      if (item.shortcut == "Ctrl+S") ctrlS.push_back(item.caption);
    }
  }
  EXPECT_EQ(ctrlS, std::vector<std::string_view>{"KS Code(&S)"});
  ASSERT_NE(FindMenuItem("mnuFileSave", 0), nullptr);
  EXPECT_EQ(FindMenuItem("mnuFileSave", 0)->shortcut, "");
}

TEST(CommandTable, FindsItemsByControlAndIndex) {
  ASSERT_NE(FindMenuItem("mnuFontSelect", 2), nullptr);
  EXPECT_EQ(FindMenuItem("mnuFontSelect", 2)->caption, "その他のフォント(&O)...");
  EXPECT_EQ(FindMenuItem("mnuFontSelect", 3), nullptr);
  EXPECT_EQ(FindMenuItem("mnuSave", 0), nullptr);
}

class MenuCommandTest : public AppTest {
 protected:
  void Run(std::string_view control, int index) {
    const MenuItem* item = FindMenuItem(control, index);
    ASSERT_NE(item, nullptr);
    RunMenuCommand(editor, *item);
  }
};

TEST_F(MenuCommandTest, ItemsWithoutAFunctionDoNothing) {
  for (const std::string_view control : {"mnuBase64", "mnuBinHex", "mnuUUdecode"}) {
    SCOPED_TRACE(control);
    Run(control, 0);
  }
  EXPECT_TRUE(platform.record.Calls().empty());
}

TEST_F(MenuCommandTest, ItemsReachTheirHandlersWithTheirIndex) {
  Run("mnuHelpIndex", 0);
  Run("mnuHelponHelp", 0);
  const std::vector<std::pair<HelpCommand, int>> help = {{HelpCommand::Contents, 0},
                                                         {HelpCommand::HelpOnHelp, 0}};
  EXPECT_EQ(platform.help.Shown(), help);

  Run("mnuVersion", 0);
  ASSERT_EQ(platform.messageBox.Shown().size(), 1u);
  EXPECT_EQ(platform.messageBox.Shown()[0].title, "バージョン情報");

  platform.dialogs.QueueFontCancel();
  Run("mnuFontSelect", 2);
  ASSERT_EQ(platform.dialogs.FontRequests().size(), 1u);
  EXPECT_EQ(platform.dialogs.FontRequests()[0].title, "その他のフォントの指定");

  // Ctrl+S changes the code to KS Code and does not save.
  editor.state.FontNames = {"標準ハングル", "Gulim", "Sans"};
  Run("mnuCodeChange", 1);
  EXPECT_EQ(editor.state.CurrentCode, 1);
  EXPECT_TRUE(platform.window.MenuChecked("mnuCodeChange", 1));
  EXPECT_TRUE(platform.dialogs.FileRequests().empty());

  const TemporaryFolder folder;
  editor.state.IniPath = (folder.path() / "tavelnor.ini").string();
  EXPECT_THROW(Run("mnuEnd", 0), ProgramEnded);
  EXPECT_EQ(platform.help.Shown().back().first, HelpCommand::Quit);
}

}  // namespace
}  // namespace tavelnor
