// The editor's own menu on the right mouse button, the middle button's paste, and Undo, in the
// whole editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "app/command_table.h"
#include "document/code_change_command.h"
#include "editor/tavelnor_application.h"
#include "platform/qt/qt_clipboard.h"
#include "tests/qt/text_box_fixture.h"

namespace tavelnor {
namespace {

// Each test gets a fresh application with its window shown and activated, since keys and menus
// need a live window. The box is given the Shift-KS font, and the tests count on KS bytes from the
// clipboard arriving in that code: \xB0\xA1 is pasted as \x88\x9F.
class MouseAndUndoTest : public testing::Test {
 protected:
  MouseAndUndoTest() {
    FontAttributes font = box().Font();
    font.name = ShiftKsFont;
    box().SetFont(font);
    application.Window().Show();
    application.Window().Activate();
  }

  QtTextBox& box() { return application.Window().TextBox(); }
  QWidget* Typing() { return &box().Widget(); }

  // Our own bytes on the clipboard, as another Tavelnor's Copy puts them.
  static void PutBytesOnTheClipboard(const Text& bytes) {
    auto* data = new QMimeData;
    data->setData(TavelnorBytesMimeType, QByteArray::fromStdString(bytes));
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
  }

  // Must stay declared before `editor`, which is bound to a part of it when the members are
  // initialised in order.
  TavelnorApplication application{TestFonts(), {}};
  Editor& editor = application.TheEditor();
};

TEST_F(MouseAndUndoTest, TheRightButtonOpensTheEditCommandsSharingTheMenuBarsActions) {
  const QList<QAction*> items = application.Window().ContextMenu().actions();
  const std::span<const MenuItem* const> table = ContextMenu();
  ASSERT_EQ(items.size(), static_cast<qsizetype>(table.size()));
  const char* const captions[] = {"元に戻す(&U)", "",         "切りとり(&T)", "コピー(&C)",
                                  "貼り付け(&P)", "削除(&D)", "",             "すべてを選択(&A)"};
  for (qsizetype i = 0; i < items.size(); ++i) {
    const MenuItem& item = *table[static_cast<std::size_t>(i)];
    EXPECT_EQ(items[i]->isSeparator(), item.IsSeparator());
    EXPECT_EQ(items[i]->text().toStdString(), captions[i]);
    // A separator has no counterpart in the menu bar to compare with, and Undo is left out of the
    // comparison of pointers; its shortcut is checked after the loop.
    if (item.IsSeparator() || item.control == "mnuUndo") continue;
    // The menu bar's very item: the same handler, the same state.
    EXPECT_EQ(items[i], application.Window().MenuAction(item.control, item.index)) << item.control;
  }
  EXPECT_EQ(items[0]->shortcut(), QKeySequence("Ctrl+Z"));

  bool shown = false;
  // Queued before the click because the menu holds sendEvent until it closes. The callback runs
  // while the menu is open, notes that it is visible and closes it; without it the test would hang
  // there.
  QTimer::singleShot(0, [&] {
    shown = application.Window().ContextMenu().isVisible();
    application.Window().ContextMenu().close();
  });
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10));
  QCoreApplication::sendEvent(box().Widget().viewport(), &rightClick);
  EXPECT_TRUE(shown);

  box().SetText("ab");
  box().SetSelectionStart(0);
  box().SetSelectionLength(1);
  items[2]->trigger();  // Cut, from the right button's menu
  EXPECT_EQ(box().GetText(), "b");
  EXPECT_TRUE(editor.state.DocumentModified);
}

TEST_F(MouseAndUndoTest, CtrlZAndTheMenusUndoTakeBackOneEditEach) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&application.Window()));
  // In an LF document too, where the line break is a character like the typed ones.
  box().SetText("z\n");
  QTextCursor end = box().Widget().textCursor();
  end.movePosition(QTextCursor::End);
  box().Widget().setTextCursor(end);
  // Two key presses, yet one edit for Undo. The text goes back from "z\nab\n\x88\x9F" to "z\nab\n"
  // (the paste), then "z\nab" (Return), then "z\n" (both letters at once).
  QTest::keyClicks(Typing(), "ab");
  QTest::keyClick(Typing(), Qt::Key_Return);
  PutBytesOnTheClipboard("\xB0\xA1");  // KS Code
  QTest::keyClick(Typing(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(box().GetText(), "z\nab\n\x88\x9F");
  // Cleared so that the check after the first Undo shows that Undo itself marks the document as
  // modified.
  editor.state.DocumentModified = false;

  QTest::keyClick(Typing(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().GetText(), "z\nab\n");
  EXPECT_TRUE(editor.state.DocumentModified);
  application.Window().ContextMenu().actions()[0]->trigger();
  EXPECT_EQ(box().GetText(), "z\nab");
  QTest::keyClick(Typing(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().GetText(), "z\n");
}

TEST_F(MouseAndUndoTest, UndoAfterACodeChangeLeavesTheTextInTheCheckedCode) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&application.Window()));
  QTest::keyClicks(Typing(), "ab");
  PutBytesOnTheClipboard("\xB0\xA1\xB3\xAA");  // KS Code
  QTest::keyClick(Typing(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(box().GetText(), "ab\x88\x9F\x8A\x49");
  application.Router().Run([&] { ChangeCode(editor, DocumentCode::Ks); });
  const Text changed = box().GetText();
  ASSERT_EQ(changed, "ab\xB0\xA1\xB3\xAA");
  // One Undo more than the two edits made before the change, the typing and the paste. None may
  // bring back \x88\x9F\x8A\x49, which would be read in the wrong code now that KS is the current
  // one.
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(Typing(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box().GetText(), changed);
  }
  EXPECT_EQ(editor.state.CurrentCode, DocumentCode::Ks);
}

}  // namespace
}  // namespace tavelnor
