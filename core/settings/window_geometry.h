#pragma once
// The main window's state and outer geometry and the screen's size, as the settings file
// stores them and the platform reports them. Geometry is in twips (1440 per inch at the
// screen's logical resolution).

namespace tavelnor {

// Numbered as the settings file stores them.
enum class WindowState : int { Normal = 0, Minimized = 1, Maximized = 2 };

struct WindowGeometry {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
};

struct ScreenSize {
  int width = 0;  // twips
  int height = 0;
};

}  // namespace tavelnor
