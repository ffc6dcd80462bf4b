#include "platform/posix/user_state_folder.h"

#include <cstdlib>

namespace tavelnor {
namespace {

// A variable that names an absolute folder; the base directory rules ignore any other value.
std::string AbsoluteFolderIn(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/') return {};
  std::string folder(value);
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

}  // namespace

std::string UserStateFolder() {
  std::string base = AbsoluteFolderIn("XDG_STATE_HOME");
  if (base.empty()) {
    const std::string home = AbsoluteFolderIn("HOME");
    if (home.empty()) return {};
    base = home + ".local/state/";
  }
  return base + "tavelnor/";
}

}  // namespace tavelnor
