#pragma once
// The main window and its menu.
#include <string>
#include <string_view>

#include "core/settings/window_geometry.h"

namespace tavelnor {

// The window's inner (client) area below the menu bar, in twips.
struct InnerArea {
  int width = 0;
  int height = 0;
};

class MainWindow {
 public:
  virtual ~MainWindow() = default;

  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() const = 0;

  virtual WindowState State() const = 0;
  virtual void SetState(WindowState state) = 0;
  virtual WindowGeometry Geometry() const = 0;
  // While the window is minimised or maximised these change its normal-state rectangle.
  virtual void SetHeight(int twips) = 0;
  virtual void SetWidth(int twips) = 0;
  virtual void SetTop(int twips) = 0;
  virtual void SetLeft(int twips) = 0;
  virtual InnerArea Inner() const = 0;
  // Shows the window for the first time, in the state and geometry set before.
  virtual void Show() = 0;
  // Brings the window to the front with the keyboard focus.
  virtual void Activate() = 0;
  // From now on files dropped on the window reach the drop handler; before, drops are refused.
  virtual void AcceptDroppedFiles() = 0;

  // Menu items by control name and index (0 for items that are not in a control array).
  virtual void SetMenuChecked(std::string_view control, int index, bool checked) = 0;
  virtual void SetMenuEnabled(std::string_view control, int index, bool enabled) = 0;

  virtual void SetBusyPointer(bool busy) = 0;
};

}  // namespace tavelnor
