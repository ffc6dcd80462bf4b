#pragma once
// The main window's menu bar and the text box's own menu, built from the command table; every
// item runs its command through the table's one dispatch function.
#include <functional>
#include <span>

#include "app/command_table.h"
#include "platform/qt/qt_main_window.h"

namespace tavelnor {

void BuildMenuBar(QtMainWindow& window, std::span<const TopMenu> menus,
                  const std::function<void(const MenuItem&)>& run);

// The text box's own menu, after the menu bar, whose items it shares.
void BuildContextMenu(QtMainWindow& window, std::span<const MenuItem* const> items,
                      const std::function<void(const MenuItem&)>& run);

}  // namespace tavelnor
