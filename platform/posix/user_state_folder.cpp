/*
 * Places the editor's folder under the XDG state base, adding a separator only if the base lacks
 * one.
 */
#include "platform/posix/user_state_folder.h"

#include "platform/posix/user_folders.h"

namespace tavelnor {

std::string UserStateFolder() {
  std::string base = XdgBaseFolder("XDG_STATE_HOME", ".local/state");
  if (base.empty()) return {};
  if (!base.ends_with('/')) base += '/';
  return base + "tavelnor/";
}

}  // namespace tavelnor
