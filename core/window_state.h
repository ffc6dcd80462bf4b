#pragma once
// The states of the main window, numbered as the settings file stores them.

namespace tavelnor {

enum WindowState : int { WindowNormal = 0, WindowMinimized = 1, WindowMaximized = 2 };

}  // namespace tavelnor
