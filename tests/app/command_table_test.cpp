/*
 * Compares the menu table with a written-out copy of the menu bar, then runs items of it on the
 * scripted platform. The first group of tests only reads MenuBar and FindMenuItem and needs no
 * editor. The second goes through MenuCommandTest, where Run looks an item up and hands it to
 * RunMenuCommand, and the platform's records show which handler was reached. Answers are queued
 * before the command that asks for them. The records grow within a test, so the expected counts
 * depend on the order of the runs.
 */
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/app/app_fixture.h"

namespace tavelnor {
namespace {

// One row of the expected menu bar. Rows stand in menu order, because the test walks the table and
// this list side by side.
struct ExpectedItem {
  std::string_view menu;  // the top menu's caption
  // Empty for a separator, and the test takes an empty caption as the sign of one.
  std::string_view caption;
  std::string_view control;
  // Tells apart items that share a control name: mnuFileOpen 0 opens a file, mnuFileOpen 1 inserts
  // one at the cursor.
  int index;
  std::string_view shortcut;
  bool enabled;
  bool checkable;
  // False for the separators and for the three disabled conversions. Separators still count as
  // enabled, so this can't be derived from the enabled field.
  bool hasCommand;
};

// The menu bar as the user sees it, item by item.
constexpr ExpectedItem ExpectedMenuBar[] = {
    {.menu = "ファイル(&F)",
     .caption = "新規作成(&N)",
     .control = "mnuNew",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "ファイル(&F)",
     .caption = "開く(&O)...",
     .control = "mnuFileOpen",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "ファイル(&F)",
     .caption = "カーソル位置へ読み込む(&I)...",
     .control = "mnuFileOpen",
     .index = 1,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "ファイル(&F)",
     .caption = "上書き保存(&S)",
     .control = "mnuFileSave",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "ファイル(&F)",
     .caption = "名前を付けて保存(&A)...",
     .control = "mnuFileSaveAs",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "ファイル(&F)",
     .caption = "",
     .control = "mnuSeparater2",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = false},
    {.menu = "ファイル(&F)",
     .caption = "終了(&X)",
     .control = "mnuEnd",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "編集(&E)",
     .caption = "切りとり(&T)",
     .control = "mnuCut",
     .index = 0,
     .shortcut = "Ctrl+X",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "編集(&E)",
     .caption = "コピー(&C)",
     .control = "mnuCopy",
     .index = 0,
     .shortcut = "Ctrl+C",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "編集(&E)",
     .caption = "貼り付け(&P)",
     .control = "mnuPaste",
     .index = 0,
     .shortcut = "Ctrl+V",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "編集(&E)",
     .caption = "削除(&D)",
     .control = "mnuDelete",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "編集(&E)",
     .caption = "",
     .control = "mnuSeparater1",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = false},
    {.menu = "編集(&E)",
     .caption = "すべてを選択(&A)",
     .control = "mnuAllSelect",
     .index = 0,
     .shortcut = "Ctrl+A",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "編集(&E)",
     .caption = "引用符挿入(&I)",
     .control = "mnuInyoufu",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "文字コード(&C)",
     .caption = "Shift-KS(&W)",
     .control = "mnuCodeChange",
     .index = 0,
     .shortcut = "Ctrl+W",
     .enabled = true,
     .checkable = true,
     .hasCommand = true},
    {.menu = "文字コード(&C)",
     .caption = "KS Code(&S)",
     .control = "mnuCodeChange",
     .index = 1,
     .shortcut = "Ctrl+S",
     .enabled = true,
     .checkable = true,
     .hasCommand = true},
    {.menu = "文字コード(&C)",
     .caption = "iso-2022-kr(&I)",
     .control = "mnuCodeChange",
     .index = 2,
     .shortcut = "Ctrl+I",
     .enabled = true,
     .checkable = true,
     .hasCommand = true},
    {.menu = "特殊変換(&S)",
     .caption = "Base64(&B)",
     .control = "mnuBase64",
     .index = 0,
     .shortcut = "Ctrl+B",
     .enabled = false,
     .checkable = false,
     .hasCommand = false},
    {.menu = "特殊変換(&S)",
     .caption = "BinHex(&H)",
     .control = "mnuBinHex",
     .index = 0,
     .shortcut = "Ctrl+H",
     .enabled = false,
     .checkable = false,
     .hasCommand = false},
    {.menu = "特殊変換(&S)",
     .caption = "Quoted Printable(&Q)",
     .control = "mnuQP",
     .index = 0,
     .shortcut = "Ctrl+Q",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "特殊変換(&S)",
     .caption = "uudecode(&U)",
     .control = "mnuUUdecode",
     .index = 0,
     .shortcut = "Ctrl+U",
     .enabled = false,
     .checkable = false,
     .hasCommand = false},
    {.menu = "特殊変換(&S)",
     .caption = "",
     .control = "mnuSeparater4",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = false},
    {.menu = "特殊変換(&S)",
     .caption = "7bit(&T)",
     .control = "mnu7bit",
     .index = 0,
     .shortcut = "Ctrl+T",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "特殊変換(&S)",
     .caption = "Eudora(&U)",
     .control = "mnuEudora",
     .index = 0,
     .shortcut = "Ctrl+E",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "特殊変換(&S)",
     .caption = "NIFTY GateWay(&G)",
     .control = "mnuNIFTY",
     .index = 0,
     .shortcut = "Ctrl+G",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "特殊変換(&S)",
     .caption = "",
     .control = "mnuSeparater5",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = false},
    {.menu = "特殊変換(&S)",
     .caption = "Shift-JIS(&J)",
     .control = "mnuShiftJIS",
     .index = 0,
     .shortcut = "Ctrl+J",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "フォント(&O)",
     .caption = "Shift-KSフォント(&W)...",
     .control = "mnuFontSelect",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "フォント(&O)",
     .caption = "KSフォント(&S)...",
     .control = "mnuFontSelect",
     .index = 1,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "フォント(&O)",
     .caption = "その他のフォント(&O)...",
     .control = "mnuFontSelect",
     .index = 2,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "ヘルプ(&H)",
     .caption = "目次(&C)",
     .control = "mnuHelpIndex",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "ヘルプ(&H)",
     .caption = "ヘルプの使い方(&H)",
     .control = "mnuHelponHelp",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
    {.menu = "ヘルプ(&H)",
     .caption = "",
     .control = "mnuSeparater3",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = false},
    {.menu = "ヘルプ(&H)",
     .caption = "バージョン情報(&A)...",
     .control = "mnuVersion",
     .index = 0,
     .shortcut = "",
     .enabled = true,
     .checkable = false,
     .hasCommand = true},
};

// Walks the table once and checks each item against the next expected row, so a missing, extra or
// moved item shows up as well as a changed field.
TEST(CommandTable, MatchesTheMenuBarItemByItem) {
  const std::vector<std::string_view> menus = {"ファイル(&F)", "編集(&E)", "文字コード(&C)",
                                               "特殊変換(&S)", "フォント(&O)", "ヘルプ(&H)"};
  const std::vector<std::string_view> controls = {"mnuFile", "mnuEdit", "mnuCode",
                                                  "mnuSpecialConvert", "mnuFont", "mnuHelp"};
  // Fatal on a mismatch, because the loop below indexes the menu bar up to menus.size().
  ASSERT_EQ(MenuBar().size(), menus.size());
  // Runs on across the menus and is not reset: the file menu takes rows 0 to 6, so the edit menu
  // starts at row 7.
  std::size_t row = 0;
  for (std::size_t menu = 0; menu < menus.size(); ++menu) {
    const TopMenu& top = MenuBar()[menu];
    EXPECT_EQ(top.caption, menus[menu]);
    EXPECT_EQ(top.control, controls[menu]);
    for (const MenuItem& item : top.items) {
      // Stops before an extra item in the table would read past the end of the expected rows.
      ASSERT_LT(row, std::size(ExpectedMenuBar));
      const ExpectedItem& expected = ExpectedMenuBar[row++];
      // Names the item in failure messages, since the expectations below are the same lines for
      // every row.
      SCOPED_TRACE(std::string(expected.control) + " " + std::to_string(expected.index));
      // With one row counter for all menus, this catches an item that has slipped into a
      // neighbouring menu.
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
  // Catches the opposite of the check inside the loop: a table that ends early leaves rows
  // unvisited. All 7 + 7 + 3 + 10 + 3 + 4 = 34 must have been used.
  EXPECT_EQ(row, std::size(ExpectedMenuBar));
}

TEST(CommandTable, CtrlSBelongsToKsCodeAndSaveHasNoShortcut) {
  // Collects every holder of the shortcut instead of stopping at the first, so a second item
  // claiming Ctrl+S would fail the comparison.
  std::vector<std::string_view> ctrlS;
  for (const TopMenu& top : MenuBar()) {
    for (const MenuItem& item : top.items) {
      if (item.shortcut == "Ctrl+S") ctrlS.push_back(item.caption);
    }
  }
  EXPECT_EQ(ctrlS, std::vector<std::string_view>{"KS Code(&S)"});
  // Fatal, as the next line dereferences the result.
  ASSERT_NE(FindMenuItem("mnuFileSave", 0), nullptr);
  EXPECT_EQ(FindMenuItem("mnuFileSave", 0)->shortcut, "");
}

// Both parts of the key must match; an unknown pair gives nullptr and not a neighbouring item.
TEST(CommandTable, FindsItemsByControlAndIndex) {
  ASSERT_NE(FindMenuItem("mnuFontSelect", 2), nullptr);
  EXPECT_EQ(FindMenuItem("mnuFontSelect", 2)->caption, "その他のフォント(&O)...");
  // The font items have the indexes 0 to 2, so 3 is the first one past them.
  EXPECT_EQ(FindMenuItem("mnuFontSelect", 3), nullptr);
  // The control of the save item is mnuFileSave; a similar name must not match.
  EXPECT_EQ(FindMenuItem("mnuSave", 0), nullptr);
}

// Each test gets a fresh platform and editor from the fixture, so the records start anew and
// counts don't carry over between tests.
class MenuCommandTest : public AppTest {
 protected:
  void Run(std::string_view control, int index) {
    const MenuItem* item = FindMenuItem(control, index);
    // A fatal failure leaves only Run, not the calling test. It keeps the null pointer from being
    // dereferenced, and the test goes on with its own checks.
    ASSERT_NE(item, nullptr);
    RunMenuCommand(editor, *item);
  }
};

// These items are disabled and have no command, so this covers RunMenuCommand being handed an item
// whose command is null.
TEST_F(MenuCommandTest, ItemsWithoutAFunctionDoNothing) {
  for (const std::string_view control : {"mnuBase64", "mnuBinHex", "mnuUUdecode"}) {
    SCOPED_TRACE(control);
    Run(control, 0);
  }
  // Looks at the whole call record and not at one service, so a stray call to any recorded part of
  // the platform fails the test.
  EXPECT_TRUE(platform.record.Calls().empty());
}

// Runs one item after another in the same editor and recognises each handler by the trace it
// leaves: a help command, a title or a changed state.
TEST_F(MenuCommandTest, ItemsReachTheirHandlers) {
  Run("mnuHelpIndex", 0);
  Run("mnuHelponHelp", 0);
  // The whole list is compared, so the order of the two calls counts and a further help call would
  // fail.
  const std::vector<std::pair<HelpCommand, int>> help = {{HelpCommand::Contents, 0},
                                                         {HelpCommand::HelpOnHelp, 0}};
  EXPECT_EQ(platform.help.Shown(), help);

  Run("mnuVersion", 0);
  ASSERT_EQ(platform.messageBox.Shown().size(), 1u);
  EXPECT_EQ(platform.messageBox.Shown()[0].title, "バージョン情報");

  // Queued first, so the font dialog has an answer when the command opens it. The request is
  // recorded although the dialog is cancelled.
  platform.dialogs.QueueFontCancel();
  Run("mnuFontSelect", 2);
  ASSERT_EQ(platform.dialogs.FontRequests().size(), 1u);
  // The title belongs to the third font item, which shows that the index 2 reached the handler
  // along with the control name.
  EXPECT_EQ(platform.dialogs.FontRequests()[0].title, "その他のフォントの指定");

  // Ctrl+S changes the code to KS Code and does not save.
  editor.state.FontNames = {"標準ハングル", "Gulim", "Sans"};
  Run("mnuCodeChange", 1);
  EXPECT_EQ(editor.state.CurrentCode, DocumentCode::Ks);
  // The check mark must follow the state: index 1 is the KS Code item.
  EXPECT_TRUE(platform.window.MenuChecked("mnuCodeChange", 1));
  EXPECT_TRUE(platform.dialogs.FileRequests().empty());

  // Ending the program surfaces as an exception on the scripted platform. It comes last, as the
  // editor is not meant to be used after it.
  EXPECT_THROW(Run("mnuEnd", 0), ProgramEnded);
  // The two earlier help calls are still in the record, so only its last entry is examined.
  EXPECT_EQ(platform.help.Shown().back().first, HelpCommand::Quit);
}

// The two items share the control mnuFileOpen and differ only in their index, so swapped handlers
// would show in whether a question is asked.
TEST_F(MenuCommandTest, OpenAndInsertAtCursorReachTheirOwnHandlers) {
  platform.textBox.SetText("abc");
  editor.state.CurrentFileName = "/docs/mail.txt";
  // Unsaved changes are what makes Open ask; without them the difference between the two items
  // would not show.
  editor.state.DocumentModified = true;
  // Insert at cursor keeps the document, so it asks nothing before its dialog.
  platform.dialogs.QueueFileCancel();
  Run("mnuFileOpen", 1);
  EXPECT_TRUE(platform.messageBox.Shown().empty());
  // The request is recorded even though the dialog is cancelled, and it stays in the record for
  // the last check.
  EXPECT_EQ(platform.dialogs.FileRequests().size(), 1u);
  // Open asks first; a cancel ends it before the dialog.
  platform.messageBox.QueueAnswer(MessageAnswer::Cancel);
  Run("mnuFileOpen", 0);
  // The insertion before it asked nothing, so this one message is the question from Open.
  EXPECT_EQ(platform.messageBox.Shown().size(), 1u);
  // Still 1, the request of the insertion: a second one would mean that Open went on to its dialog
  // in spite of the cancel.
  EXPECT_EQ(platform.dialogs.FileRequests().size(), 1u);
}

}  // namespace
}  // namespace tavelnor
