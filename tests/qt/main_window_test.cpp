/*
 * The tests drive a real QtMainWindow through its own calls and through Qt events, then compare
 * what its handlers recorded with the expected entries. The window reports to handlers given at
 * construction and menu items to a handler given with the item, so the shared log also shows the
 * order of events. Sizes go in and out in twips while Qt measures in pixels, and several tests
 * cross-check the two. Tests that depend on shortcuts, a window frame or a resize show the window
 * first. The router tests cover the exception by which the process object ends the program.
 */
#include "platform/qt/qt_main_window.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "platform/qt/qt_process.h"
#include "platform/qt/qt_screen.h"
#include "tests/qt/text_box_fixture.h"

namespace tavelnor {
namespace {

// The handlers record instead of acting, and two flags choose how a close request is answered:
// refused, allowed or broken off by an exception.
class MainWindowTest : public testing::Test {
 protected:
  MainWindowTest()
      : window(fonts, router,
               {[this] { log.push_back("resize"); },
                [this](bool& cancel) {
                  // Logged before the throw, so a request that fails still leaves its entry and
                  // cancel stays as the window passed it in.
                  log.push_back("close request");
                  if (failCloseRequest) throw std::runtime_error("save question failed");
                  cancel = vetoClose;
                },
                [this] { log.push_back("close"); },
                [this](int character) { log.push_back("key " + std::to_string(character)); },
                [this](const std::vector<std::string>& paths) { dropped.push_back(paths); },
                [this] { log.push_back("help"); }}) {}

  QAction* AddItem(QMenu* menu, const MenuItemView& item) {
    // The handler keeps its own copy of the item, since the menu calls it after the caller's
    // temporary is gone. The control name and index together find the action again.
    window.AddMenuItem(menu, item, [this, item] { log.push_back("menu " + item.control); });
    return window.MenuAction(item.control, item.index);
  }

  void ShowActive() {
    window.Show();
    window.Activate();
    // A fatal failure here ends this helper alone; the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  ScreenFontCatalog fonts = TestFonts();
  EventRouter router;
  bool vetoClose = false;
  bool failCloseRequest = false;
  std::vector<std::string> log;
  std::vector<std::vector<std::string>> dropped;
  // Declared after the fonts, router, flags and logs because its constructor and handlers use
  // them. Members are destroyed in reverse, so the handlers' targets also outlive the window.
  QtMainWindow window;
  QtScreen screen{window, fonts};
  QtProcess process;
};

TEST_F(MainWindowTest, MenuItemsShowCaptionsShortcutsChecksAndEnabledStates) {
  QMenu* code = window.AddTopMenu("文字コード(&C)");
  QAction* shiftKs = AddItem(code, {"Shift-KS(&W)", "mnuCodeChange", 0, "Ctrl+W", true, true});
  QAction* ks = AddItem(code, {"KS Code(&S)", "mnuCodeChange", 1, "Ctrl+S", true, true});
  window.AddSeparator(code);
  QAction* base64 = AddItem(code, {"Base64(&B)", "mnuBase64", 0, "Ctrl+B", false, false});

  // Stops the test before the index below could read past an empty list.
  ASSERT_EQ(window.menuBar()->actions().size(), 1);
  EXPECT_EQ(window.menuBar()->actions()[0]->text(), QString::fromUtf8("文字コード(&C)"));
  // The separator is an action too: three items and one separator make four.
  ASSERT_EQ(code->actions().size(), 4);
  EXPECT_TRUE(code->actions()[2]->isSeparator());
  EXPECT_EQ(ks->text(), "KS Code(&S)");
  EXPECT_EQ(ks->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_TRUE(ks->isCheckable());
  EXPECT_FALSE(ks->isChecked());
  EXPECT_FALSE(base64->isEnabled());

  // Both code items share one control name, so the index alone decides which of them gets the
  // mark.
  window.SetMenuChecked("mnuCodeChange", 1, true);
  EXPECT_TRUE(ks->isChecked());
  EXPECT_FALSE(shiftKs->isChecked());
  // A click runs the command; the check mark stays as the commands set it.
  shiftKs->trigger();
  EXPECT_FALSE(shiftKs->isChecked());
  EXPECT_EQ(log.back(), "menu mnuCodeChange");
  window.SetMenuEnabled("mnuBase64", 0, true);
  EXPECT_TRUE(base64->isEnabled());
  window.SetMenuEnabled("mnuNoSuchItem", 0, false);  // ignored
}

TEST_F(MainWindowTest, CtrlShortcutsReachTheMenuNotTheTextBox) {
  QMenu* edit = window.AddTopMenu("編集(&E)");
  AddItem(edit, {"貼り付け(&P)", "mnuPaste", 0, "Ctrl+V", true, false});
  AddItem(edit, {"すべてを選択(&A)", "mnuAllSelect", 0, "Ctrl+A", true, false});
  ShowActive();
  window.TextBox().SetText("abc");
  window.TextBox().SetSelectionStart(1);
  QTest::keyClick(&window.TextBox().Widget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&window.TextBox().Widget(), Qt::Key_V, Qt::ControlModifier);
  // An exact match: a "key" entry would mean that a shortcut had also reached the box as typing.
  // The one "resize" comes from showing the window.
  EXPECT_EQ(log, (std::vector<std::string>{"resize", "menu mnuAllSelect", "menu mnuPaste"}));
  // The menu handler merely logs, so a selection here could come from nothing but the box's own
  // Ctrl+A.
  EXPECT_EQ(window.TextBox().SelectionLength(), 0u);
}

TEST_F(MainWindowTest, AltAndTheAccessKeyOpenItsMenu) {
  QMenu* file = window.AddTopMenu("ファイル(&F)");
  AddItem(file, {"新規作成(&N)", "mnuNew", 0, "", true, false});
  ShowActive();
  QTest::keyClick(&window.TextBox().Widget(), Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(QApplication::activePopupWidget(), file);
  // The F of Alt+F must open the menu without also being typed.
  EXPECT_EQ(window.TextBox().GetText(), "");
  file->close();
}

TEST_F(MainWindowTest, KeysTypedIntoTheBoxReachTheKeyHandler) {
  Type(window.TextBox().Widget(), "x");
  // 120 is the code of "x". The window is not shown, so no "resize" precedes the entry.
  EXPECT_EQ(log, std::vector<std::string>{"key 120"});
}

TEST_F(MainWindowTest, GeometryIsInTwips) {
  window.SetWidth(5760);
  window.SetHeight(4320);
  window.SetTop(720);
  window.SetLeft(1920);
  const WindowGeometry geometry = window.Geometry();
  EXPECT_EQ(geometry.width, 5760);
  EXPECT_EQ(geometry.height, 4320);
  EXPECT_EQ(geometry.top, 720);
  EXPECT_EQ(geometry.left, 1920);
  // A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips: 5760 / 15 = 384 and 4320 /
  // 15 = 288.
  EXPECT_EQ(window.frameGeometry().size(), QSize(384, 288));
  const ScreenSize screenSize = screen.Size();
  const double dpi = window.screen()->logicalDotsPerInch();
  // The same conversion the other way: a screen 1920 pixels wide at 96 dpi gives 28800 twips.
  EXPECT_EQ(screenSize.width, qRound(window.screen()->geometry().width() * 1440 / dpi));
}

// The window system frames the window only once it is shown; the rectangle set before is the
// framed window's all the same, so a restart does not grow the window by its frame.
TEST_F(MainWindowTest, GeometrySetBeforeShowingIsTheFramedWindows) {
  window.SetWidth(5760);
  window.SetHeight(4320);
  window.SetTop(720);
  window.SetLeft(1920);
  ShowActive();
  // Without a frame, outer and inner size are equal and the comparison below could not tell them
  // apart.
  ASSERT_FALSE((window.frameGeometry().size() - window.size()).isNull());
  // In pixels at 96 dpi: left 1920 / 15 = 128, top 720 / 15 = 48, then the width and height.
  const QRect asked(128, 48, 384, 288);
  // The window system may frame and restore the window asynchronously.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() == asked; }));
}

// Shown maximised, the window keeps the rectangle set before for its normal state.
TEST_F(MainWindowTest, GeometrySetBeforeShowingMaximisedIsTheRestoredFramedWindows) {
  // The state comes before the rectangle, so the setters must store a normal rectangle while the
  // window is already marked maximised.
  window.SetState(WindowState::Maximized);
  window.SetWidth(5760);
  window.SetHeight(4320);
  window.SetTop(720);
  window.SetLeft(1920);
  ShowActive();
  window.SetState(WindowState::Normal);
  const QRect asked(128, 48, 384, 288);
  // The window system may frame and restore the window asynchronously.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() == asked; }));
}

TEST_F(MainWindowTest, ResizeReportsAndTheBoxTakesTheInnerSizeInTwips) {
  window.SetWidth(6000);
  window.SetHeight(4500);
  ShowActive();
  EXPECT_FALSE(log.empty());
  // Showing may report more than one resize, so the test looks at the first entry and not at the
  // count.
  EXPECT_EQ(log.front(), "resize");
  const InnerArea inner = window.Inner();
  window.TextBox().SetSize(inner.width, inner.height);
  // The inner size travels from pixels to twips and back. A rounding loss on the way would leave a
  // gap or an overlap of a pixel.
  EXPECT_EQ(window.TextBox().Widget().geometry(), window.centralWidget()->rect());
  // The central widget reaches the window's lower edge, so nothing such as a status bar takes room
  // below it.
  EXPECT_EQ(window.centralWidget()->geometry().bottom(), window.rect().bottom());
}

// The window is not shown here, so the state must read back correctly from a hidden window as
// well.
TEST_F(MainWindowTest, StateFollowsTheWindow) {
  window.SetState(WindowState::Maximized);
  EXPECT_EQ(window.State(), WindowState::Maximized);
  window.SetState(WindowState::Minimized);
  EXPECT_EQ(window.State(), WindowState::Minimized);
  window.SetState(WindowState::Normal);
  EXPECT_EQ(window.State(), WindowState::Normal);
}

// The window system may map a window normal that was asked to start minimised; shown, it is
// minimised all the same.
TEST_F(MainWindowTest, AWindowShownMinimisedStaysMinimised) {
  window.SetState(WindowState::Minimized);
  window.Show();
  // Under X11 the window manager's word on the mapped window comes a moment later.
  QTest::qWait(500);
  // The expected state may hold at once and be lost later, so waiting until it is true would prove
  // nothing; hence the fixed wait above.
  EXPECT_EQ(window.State(), WindowState::Minimized);
}

TEST_F(MainWindowTest, ACloseRequestCanBeVetoed) {
  ShowActive();
  // Drops the "resize" entry from showing, so the lists below hold the closing steps alone.
  log.clear();
  vetoClose = true;
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(log, std::vector<std::string>{"close request"});
  vetoClose = false;
  EXPECT_TRUE(window.close());
  // The first request is the vetoed one. The second is allowed and is followed by "close", which
  // the veto had held back.
  EXPECT_EQ(log, (std::vector<std::string>{"close request", "close request", "close"}));
}

TEST_F(MainWindowTest, ACloseRequestThatFailsKeepsTheWindowAndItsText) {
  ShowActive();
  log.clear();
  failCloseRequest = true;
  // The exception must not leave close(). vetoClose is false here, so it is the failure itself
  // that keeps the window open.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(log, std::vector<std::string>{"close request"});
}

TEST(EventRouter, AfterTheProgramEndsNoFurtherHandlerRuns) {
  EventRouter router;
  std::vector<std::string> ran;
  router.Run([&] {
    ran.push_back("first");
    throw ProgramEnded{};
  });
  // The first Run absorbs ProgramEnded and remembers it, so this handler is skipped without an
  // error.
  router.Run([&] { ran.push_back("second"); });
  EXPECT_TRUE(router.Ended());
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

TEST(EventRouter, AFaultOfAHandlerStaysInsideTheRouter) {
  EventRouter router;
  router.Run([] { throw std::runtime_error("fault"); });
  // Unlike ProgramEnded, an ordinary exception is absorbed without ending the router, and the next
  // handler runs.
  EXPECT_FALSE(router.Ended());
  bool ran = false;
  router.Run([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(MainWindowTest, EndProgramThrowsProgramEnded) {
  EXPECT_THROW(process.EndProgram(), ProgramEnded);
}

// The caller owns the result. Drag events keep a bare pointer to it, so it must outlive the events
// built on it.
QMimeData* DroppedFiles(const QList<QUrl>& urls) {
  auto* data = new QMimeData;
  data->setUrls(urls);
  return data;
}

TEST_F(MainWindowTest, DroppedFilesReachTheDropHandlerWithTheirPaths) {
  window.AcceptDroppedFiles();
  EXPECT_TRUE(window.acceptDrops());
  std::unique_ptr<QMimeData> data(DroppedFiles(
      {QUrl::fromLocalFile("/tmp/mail one.ks"), QUrl("https://example.org/x"),
       QUrl::fromLocalFile(QString::fromUtf8("/tmp/한글.txt")),
       QUrl(QStringLiteral("file:///tmp/%B0%A1%20%82%A0.txt"))}));  // KS and Shift-JIS bytes
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  // One drop makes one call with all its paths. The web address is left out, the rest keep their
  // order, and escapes such as %B0%A1 arrive as the raw bytes B0 A1 although they are not UTF-8.
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0], (std::vector<std::string>{"/tmp/mail one.ks", "/tmp/한글.txt",
                                                  "/tmp/\xB0\xA1 \x82\xA0.txt"}));
}

TEST_F(MainWindowTest, DropsAreRefusedUntilAcceptedAndWithoutLocalFiles) {
  EXPECT_FALSE(window.acceptDrops());
  window.AcceptDroppedFiles();
  std::unique_ptr<QMimeData> data(DroppedFiles({QUrl("https://example.org/x")}));
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
  // The event starts out refused, so an accepted result could come from the window alone.
  enter.ignore();
  QApplication::sendEvent(&window, &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(MainWindowTest, BusyPointerIsTheApplicationsAndRestoredOnce) {
  window.SetBusyPointer(true);
  window.SetBusyPointer(true);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  window.SetBusyPointer(false);
  // Qt keeps override cursors on a stack. Had the second SetBusyPointer(true) pushed another, one
  // would still be left after this single restore.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  window.SetBusyPointer(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, CaptionCommandLineAndProgramDirectory) {
  window.SetCaption("Tavelnor - (無題)");
  EXPECT_EQ(window.Caption(), "Tavelnor - (無題)");
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Tavelnor - (無題)"));
  EXPECT_EQ(process.ExecutableDirectory(), QCoreApplication::applicationDirPath().toStdString());
  EXPECT_EQ(screen.InstalledFonts().size(), fonts.InstalledFonts().size());
}

TEST_F(MainWindowTest, ANewWindowIsCaptionedAsAnUntitledDocument) {
  EXPECT_EQ(window.Caption(), "Tavelnor - (無題)");
}

TEST_F(MainWindowTest, F1AsksForHelp) {
  ShowActive();
  QTest::keyClick(&window.TextBox().Widget(), Qt::Key_F1);
  // Showing the window has logged a resize already, so the test looks at the last entry.
  EXPECT_EQ(log.back(), "help");
}

}  // namespace
}  // namespace tavelnor
