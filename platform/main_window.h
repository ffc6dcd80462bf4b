#pragma once
// The main window, its menu and the rest of the screen and process the commands need.
#include <string>
#include <string_view>
#include <vector>

#include "core/window_geometry.h"

namespace tavelnor {

// The window's inner (client) area below the menu bar, in twips.
struct InnerArea {
  int width = 0;
  int height = 0;
};

// One installed screen font, in the platform's order; the charset decides the text box's codec.
enum class FontCharset { Japanese, ShiftKs, Ks };
struct InstalledFont {
  std::string name;  // UTF-8; a name starting with "@" is a font for vertical writing
  FontCharset charset = FontCharset::Japanese;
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

  virtual ScreenSize Screen() const = 0;
  virtual std::vector<InstalledFont> InstalledScreenFonts() const = 0;

  // The executable's directory as the system reports it (the caller adds the separator).
  virtual std::string ExecutableDirectory() const = 0;
  virtual std::string CommandLine() const = 0;

  // Ends the program at once: no further handler runs. Never returns (it throws ProgramEnded,
  // which only the event loop's top level catches).
  [[noreturn]] virtual void EndProgram() = 0;
};

// Thrown by EndProgram; deliberately not a std::exception, so no command's handler catches it.
struct ProgramEnded {};

}  // namespace tavelnor
