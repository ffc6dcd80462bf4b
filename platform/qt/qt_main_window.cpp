#include "platform/qt/qt_main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>
#include <QWindow>

#include "core/messages/messages.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips.h"
#include "platform/qt/widget_dpi.h"

namespace tavelnor {
namespace {

std::string MenuKey(std::string_view control, int index) {
  return std::string(control) + ':' + std::to_string(index);
}

}  // namespace

// The path of a file URL as bytes. Its percent-encoding carries any bytes, also those of a name
// that is not UTF-8 (a legacy Korean or Japanese name), which a QString would lose.
std::string LocalFileBytes(const QUrl& url) {
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

std::vector<std::string> LocalPathsOf(const QList<QUrl>& urls) {
  std::vector<std::string> paths;
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) paths.push_back(LocalFileBytes(url));
  }
  return paths;
}

QtMainWindow::QtMainWindow(const ScreenFontCatalog& fonts, EventRouter& router,
                           WindowEvents events)
    : fonts_(fonts), router_(router), events_(std::move(events)) {
  // The window starts as the untitled document's: start-up sets the caption only for a file.
  setWindowTitle(ToQString(messages::CaptionUntitled));
  // The inner area holds the text box without a layout: the resize handler sizes the box.
  inner_ = new QWidget(this);
  setCentralWidget(inner_);
  inner_->installEventFilter(this);
  textBox_ = std::make_unique<QtTextBox>(
      inner_, fonts_,
      [this](int character) { router_.Run([&] { events_.keyPressed(character); }); },
      [this] { router_.Run(events_.middleClicked); });
  textBox_->Widget().setFocus();
  contextMenu_ = new QMenu(this);
  connect(&textBox_->Widget(), &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    contextMenu_->exec(textBox_->Widget().viewport()->mapToGlobal(at));
  });
  setAcceptDrops(false);
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] { router_.Run(events_.helpKey); });
}

QMenu* QtMainWindow::AddTopMenu(const std::string& caption) {
  return menuBar()->addMenu(ToQString(caption));
}

void QtMainWindow::AddMenuItem(QMenu* menu, const MenuItemView& item,
                               std::function<void()> chosen) {
  QAction* action = menu->addAction(ToQString(item.caption));
  if (!item.shortcut.empty()) action->setShortcut(QKeySequence(ToQString(item.shortcut)));
  action->setCheckable(item.checkable);
  action->setEnabled(item.enabled);
  // Check marks change only when the commands set them, never by the click itself.
  connect(action, &QAction::triggered, this, [this, action, chosen = std::move(chosen)] {
    action->setChecked(!action->isChecked());
    router_.Run(chosen);
  });
  actions_[MenuKey(item.control, item.index)] = action;
}

void QtMainWindow::AddSeparator(QMenu* menu) { menu->addSeparator(); }

void QtMainWindow::AddContextMenuItem(const MenuItemView& item, std::function<void()> chosen) {
  if (QAction* shared = MenuAction(item.control, item.index)) {
    contextMenu_->addAction(shared);
    return;
  }
  AddMenuItem(contextMenu_, item, std::move(chosen));
  // Outside the menu bar a shortcut works only through the window's own actions.
  addAction(MenuAction(item.control, item.index));
}

void QtMainWindow::AddContextMenuSeparator() { contextMenu_->addSeparator(); }

QAction* QtMainWindow::MenuAction(std::string_view control, int index) const {
  const auto found = actions_.find(MenuKey(control, index));
  return found == actions_.end() ? nullptr : found->second;
}

void QtMainWindow::SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

std::string QtMainWindow::Caption() const { return ToUtf8(windowTitle()); }

WindowState QtMainWindow::State() const {
  if (windowState() & Qt::WindowMinimized) return WindowState::Minimized;
  if (windowState() & Qt::WindowMaximized) return WindowState::Maximized;
  return WindowState::Normal;
}

void QtMainWindow::SetState(WindowState state) {
  switch (state) {
    case WindowState::Normal: setWindowState(Qt::WindowNoState); break;
    case WindowState::Minimized: setWindowState(Qt::WindowMinimized); break;
    case WindowState::Maximized: setWindowState(Qt::WindowMaximized); break;
  }
}

int QtMainWindow::ToTwips(int pixels) const { return PixelsToTwips(pixels, LogicalDpi(*this)); }

int QtMainWindow::ToPixels(int twips) const { return TwipsToPixels(twips, LogicalDpi(*this)); }

// What the frame adds around the window's own area, once the window system has framed it.
QSize QtMainWindow::FrameExtra() const { return frameGeometry().size() - geometry().size(); }

bool QtMainWindow::Framed() const { return isVisible() && !FrameExtra().isNull(); }

QRect& QtMainWindow::RectAskedBeforeFraming() {
  if (!rectAskedBeforeFraming_) rectAskedBeforeFraming_ = frameGeometry();
  return *rectAskedBeforeFraming_;
}

// The size asked for before the frame was known is the framed window's; the frame is known in
// the normal state once the window system framed the window.
void QtMainWindow::TakeOffTheFrame() {
  if (!rectAskedBeforeFraming_ || State() != WindowState::Normal || !Framed()) return;
  const QRect framed = *rectAskedBeforeFraming_;
  rectAskedBeforeFraming_.reset();
  const QSize extra = FrameExtra();
  resize(std::max(1, framed.width() - extra.width()),
         std::max(1, framed.height() - extra.height()));
  move(framed.topLeft());
}

WindowGeometry QtMainWindow::Geometry() const {
  const QRect frame = frameGeometry();
  return {ToTwips(frame.top()), ToTwips(frame.left()), ToTwips(frame.width()),
          ToTwips(frame.height())};
}

void QtMainWindow::SetHeight(int twips) {
  const int pixels = ToPixels(twips);
  if (!Framed()) RectAskedBeforeFraming().setHeight(pixels);
  resize(width(), std::max(1, pixels - FrameExtra().height()));
}

void QtMainWindow::SetWidth(int twips) {
  const int pixels = ToPixels(twips);
  if (!Framed()) RectAskedBeforeFraming().setWidth(pixels);
  resize(std::max(1, pixels - FrameExtra().width()), height());
}

void QtMainWindow::SetTop(int twips) {
  const int pixels = ToPixels(twips);
  if (!Framed()) RectAskedBeforeFraming().moveTop(pixels);
  move(frameGeometry().left(), pixels);
}

void QtMainWindow::SetLeft(int twips) {
  const int pixels = ToPixels(twips);
  if (!Framed()) RectAskedBeforeFraming().moveLeft(pixels);
  move(pixels, frameGeometry().top());
}

InnerArea QtMainWindow::Inner() const {
  return {ToTwips(inner_->width()), ToTwips(inner_->height())};
}

void QtMainWindow::Show() {
  // An X11 window system maps a window normal whatever state it was asked to start in, and
  // iconifies only a mapped window: a window to start minimised is minimised once shown.
  minimiseWhenShown_ = State() == WindowState::Minimized;
  show();
  // The window system has framed the window by the time it first shows its content.
  windowHandle()->installEventFilter(this);
}

void QtMainWindow::Activate() {
  raise();
  activateWindow();
  textBox_->Widget().setFocus();
}

void QtMainWindow::AcceptDroppedFiles() { setAcceptDrops(true); }

void QtMainWindow::SetMenuChecked(std::string_view control, int index, bool checked) {
  if (QAction* action = MenuAction(control, index)) action->setChecked(checked);
}

void QtMainWindow::SetMenuEnabled(std::string_view control, int index, bool enabled) {
  if (QAction* action = MenuAction(control, index)) action->setEnabled(enabled);
}

void QtMainWindow::SetBusyPointer(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  bool answered = false;
  router_.Run([&] {
    events_.closeRequested(cancel);
    answered = true;
  });
  // A close request that failed before it was answered keeps the window and its text.
  if ((cancel || !answered) && !router_.Ended()) {
    event->ignore();
    return;
  }
  router_.Run(events_.closed);
  event->accept();
}

void QtMainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) router_.Run(events_.resized);
}

void QtMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && !LocalPathsOf(event->mimeData()->urls()).empty()) {
    event->acceptProposedAction();
  }
}

void QtMainWindow::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = LocalPathsOf(event->mimeData()->urls());
  if (paths.empty()) return;
  event->acceptProposedAction();
  router_.Run([&] { events_.filesDropped(paths); });
}

bool QtMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == inner_ && event->type() == QEvent::Resize) router_.Run(events_.resized);
  if (watched == windowHandle() && event->type() == QEvent::Expose) {
    TakeOffTheFrame();
    // Exposed, the window was mapped normal, though Qt may not have heard so yet.
    if (std::exchange(minimiseWhenShown_, false)) {
      setWindowState(Qt::WindowNoState);
      setWindowState(Qt::WindowMinimized);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tavelnor
