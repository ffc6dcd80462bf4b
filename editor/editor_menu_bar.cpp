/*
 * Turns the command table's items into window entries whose callbacks hand the chosen item to
 * `run`; they keep only a reference or pointer to it, so the table must outlive the menus.
 */
#include "editor/editor_menu_bar.h"

namespace tavelnor {
namespace {

MenuItemView ViewOf(const MenuItem& item) {
  return {std::string(item.caption), std::string(item.control), item.index,
          std::string(item.shortcut), item.enabledAtStart, item.checkable};
}

}  // namespace

void BuildMenuBar(QtMainWindow& window, std::span<const TopMenu> menus,
                  const std::function<void(const MenuItem&)>& run) {
  for (const TopMenu& top : menus) {
    QMenu* menu = window.AddTopMenu(std::string(top.caption));
    for (const MenuItem& item : top.items) {
      if (item.IsSeparator()) {
        window.AddSeparator(menu);
        continue;
      }
      // `run` is copied because the caller's function object may be gone when the item is chosen;
      // `item` names the table's own element, not a loop copy.
      window.AddMenuItem(menu, ViewOf(item), [&item, run] { run(item); });
    }
  }
}

void BuildContextMenu(QtMainWindow& window, std::span<const MenuItem* const> items,
                      const std::function<void(const MenuItem&)>& run) {
  for (const MenuItem* item : items) {
    if (item->IsSeparator()) {
      window.AddContextMenuSeparator();
      continue;
    }
    window.AddContextMenuItem(ViewOf(*item), [item, run] { run(*item); });
  }
}

}  // namespace tavelnor
