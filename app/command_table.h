#pragma once
// The main window's menu bar as data: every top menu and item with its caption, control name
// and index, shortcut, starting state and handler. The window builds its menus from it and
// routes every menu click back through RunMenuCommand.
#include <span>
#include <string_view>

#include "document/editor_state.h"

namespace tavelnor {

// The handler of a menu item. An item of a control array has a handler of its own, bound to
// what the item's index stands for.
using MenuCommand = void (*)(Editor& editor);

struct MenuItem {
  std::string_view caption;   // UTF-8, "&" before the access key; empty for a separator
  std::string_view control;   // the control name, shared by the items of a control array
  int index = 0;              // the index within the control array, 0 outside one
  std::string_view shortcut;  // "Ctrl+" and a letter, or empty
  bool enabledAtStart = true;
  bool checkable = false;     // carries a check mark; none is checked when the window is made
  MenuCommand command = nullptr;  // none for separators and for the items without a function

  bool IsSeparator() const { return caption.empty(); }
};

struct TopMenu {
  std::string_view caption;
  std::string_view control;
  std::span<const MenuItem> items;
};

// The menu bar, in order.
std::span<const TopMenu> MenuBar();

// The text box's own menu (the right mouse button's), in order: Undo, which the menu bar does
// not show, and the menu bar's own Cut, Copy, Paste, Delete and Select All items.
std::span<const MenuItem* const> ContextMenu();

// The item with this control name and index; nullptr when there is none.
const MenuItem* FindMenuItem(std::string_view control, int index);

// Runs the item's command; an item without one does nothing.
void RunMenuCommand(Editor& editor, const MenuItem& item);

}  // namespace tavelnor
