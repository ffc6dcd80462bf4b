/*
 * Builds the editor's menu bar into a real Qt main window and checks it against the menu table it
 * was built from. The fixture's callback records the chosen items, so a test can tell which table
 * entry a key press led to. The first two tests read the QAction objects, while the last sends a
 * key event to the text box.
 */
#include "editor/editor_menu_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "tests/qt/text_box_fixture.h"

namespace tavelnor {
namespace {

class EditorMenuBarTest : public testing::Test {
 protected:
  EditorMenuBarTest() {
    BuildMenuBar(window, MenuBar(), [this](const MenuItem& item) { chosen.push_back(&item); });
  }

  QList<QAction*> ItemsOf(int top) const {
    // Qt counts separators as actions, so positions in this list match positions in the table's
    // items.
    return window.menuBar()->actions()[top]->menu()->actions();
  }

  ScreenFontCatalog fonts = TestFonts();
  EventRouter router;
  // The window is constructed from fonts and router, so it must stay declared after them.
  QtMainWindow window{fonts, router, {[] {}, [](bool&) {}, [] {}, [](int) {}, [](auto&) {}, [] {}}};
  std::vector<const MenuItem*> chosen;
};

TEST_F(EditorMenuBarTest, EveryTableItemIsShownWithItsCaptionShortcutAndState) {
  const std::span<const TopMenu> table = MenuBar();
  // ASSERT, not EXPECT: the loops index both lists by one number and would run past the shorter
  // one.
  ASSERT_EQ(window.menuBar()->actions().size(), static_cast<qsizetype>(table.size()));
  for (std::size_t top = 0; top < table.size(); ++top) {
    EXPECT_EQ(window.menuBar()->actions()[top]->text().toStdString(), table[top].caption);
    const QList<QAction*> items = ItemsOf(static_cast<int>(top));
    ASSERT_EQ(items.size(), static_cast<qsizetype>(table[top].items.size()));
    for (std::size_t i = 0; i < table[top].items.size(); ++i) {
      const MenuItem& item = table[top].items[i];
      EXPECT_EQ(items[i]->isSeparator(), item.IsSeparator()) << item.control;
      if (item.IsSeparator()) continue;
      EXPECT_EQ(items[i]->text().toStdString(), item.caption);
      EXPECT_EQ(items[i]->shortcut(), QKeySequence(QString::fromUtf8(item.shortcut)))
          << item.control;
      EXPECT_EQ(items[i]->isEnabled(), item.enabledAtStart) << item.control;
      EXPECT_EQ(items[i]->isCheckable(), item.checkable) << item.control;
      EXPECT_FALSE(items[i]->isChecked());
      // The lookup by control name and index must give the very same object, not just an equal
      // one.
      EXPECT_EQ(window.MenuAction(item.control, item.index), items[i]);
    }
  }
}

TEST_F(EditorMenuBarTest, FixedPointsOfTheMenu) {
  EXPECT_EQ(window.MenuAction("mnuFileSave", 0)->shortcut(), QKeySequence());
  EXPECT_EQ(window.MenuAction("mnuCodeChange", 1)->shortcut(), QKeySequence("Ctrl+S"));
  for (const char* control : {"mnuBase64", "mnuBinHex", "mnuUUdecode"}) {
    EXPECT_FALSE(window.MenuAction(control, 0)->isEnabled()) << control;
  }
}

TEST_F(EditorMenuBarTest, CtrlSRunsKsCodeNeverSave) {
  window.Show();
  window.Activate();
  // Qt matches shortcuts for the active window, so the key press has to wait for activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window.TextBox().Widget(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0]->control, "mnuCodeChange");
  EXPECT_EQ(chosen[0]->index, 1);
}

}  // namespace
}  // namespace tavelnor
