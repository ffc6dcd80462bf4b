#pragma once
// The main window: a menu bar built from the command table, and the text box filling the inner
// area below it (the resize handler sizes it). Every window event goes through the event
// router to its handler.
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/main_window.h"
#include "platform/qt/event_router.h"
#include "platform/qt/qt_text_box.h"
#include "platform/qt/screen_fonts.h"

class QAction;
class QMenu;

namespace tavelnor {

// The handlers the window's events go to.
struct WindowEvents {
  std::function<void()> resized;
  std::function<void(bool& cancel)> closeRequested;
  std::function<void()> closed;  // after a close request that was not vetoed
  std::function<void(int character)> keyPressed;
  std::function<void(const std::vector<std::string>& paths)> filesDropped;
  std::function<void()> helpKey;  // F1
  std::function<void()> middleClicked;  // in the text box, the caret moved where it was clicked
};

// One item of a menu as the window shows it.
struct MenuItemView {
  std::string caption;  // UTF-8, "&" before the access key
  std::string control;
  int index = 0;
  std::string shortcut;  // "Ctrl+S" or empty
  bool enabled = true;
  bool checkable = false;
};

class QtMainWindow : public QMainWindow, public MainWindow {
 public:
  QtMainWindow(const ScreenFontCatalog& fonts, EventRouter& router, WindowEvents events);

  QMenu* AddTopMenu(const std::string& caption);
  void AddMenuItem(QMenu* menu, const MenuItemView& item, std::function<void()> chosen);
  void AddSeparator(QMenu* menu);
  // The text box's own menu, which the right mouse button opens: an item of the menu bar shows
  // there as the very same action; an item of its own keeps its shortcut with the window.
  void AddContextMenuItem(const MenuItemView& item, std::function<void()> chosen);
  void AddContextMenuSeparator();
  QMenu& ContextMenu() const { return *contextMenu_; }
  // The item's action, or nullptr.
  QAction* MenuAction(std::string_view control, int index) const;

  QtTextBox& TextBox() { return *textBox_; }

  void SetCaption(const std::string& caption) override;
  std::string Caption() const override;
  WindowState State() const override;
  void SetState(WindowState state) override;
  WindowGeometry Geometry() const override;
  void SetHeight(int twips) override;
  void SetWidth(int twips) override;
  void SetTop(int twips) override;
  void SetLeft(int twips) override;
  InnerArea Inner() const override;
  void Show() override;
  void Activate() override;
  void AcceptDroppedFiles() override;
  void SetMenuChecked(std::string_view control, int index, bool checked) override;
  void SetMenuEnabled(std::string_view control, int index, bool enabled) override;
  void SetBusyPointer(bool busy) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int ToTwips(int pixels) const;
  int ToPixels(int twips) const;
  QSize FrameExtra() const;
  bool Framed() const;
  QRect& RectAskedBeforeFraming();
  void TakeOffTheFrame();

  const ScreenFontCatalog& fonts_;
  EventRouter& router_;
  WindowEvents events_;
  QWidget* inner_;
  std::unique_ptr<QtTextBox> textBox_;
  std::map<std::string, QAction*> actions_;  // by MenuKey(control, index)
  QMenu* contextMenu_;
  // The framed rectangle asked for while the window system had not framed the window yet (it
  // frames it only once it is shown), in pixels: the frame is taken off its size once known.
  std::optional<QRect> rectAskedBeforeFraming_;
  bool busy_ = false;
  bool minimiseWhenShown_ = false;  // the window was asked to start minimised
};

// The local files among dropped URLs, as UTF-8 paths, in order.
std::vector<std::string> LocalPathsOf(const QList<QUrl>& urls);

}  // namespace tavelnor
