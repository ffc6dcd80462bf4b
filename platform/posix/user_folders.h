#pragma once
// The user's folders as the XDG base directory rules give them.
#include <functional>
#include <string>
#include <string_view>

namespace tavelnor {

// Looks up an environment variable: its value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;
// The home folder that the user database gives for this user; empty when there is none.
using DatabaseHome = std::function<std::string()>;

// The user's home folder: HOME when it is set and not empty, else the user database's.
std::string HomeFolder(const EnvironmentLookup& environment, const DatabaseHome& databaseHome);

// The base folder that `variable` names (XDG_CONFIG_HOME, XDG_STATE_HOME...) when it holds an
// absolute path; a relative or empty one is ignored, as the rules say, for `underHome` (".config",
// ".local/state") in the home folder.
std::string XdgBaseFolder(const char* variable, std::string_view underHome,
                          const EnvironmentLookup& environment, const DatabaseHome& databaseHome);

// The same for this process: its environment and the user database of its real user.
std::string XdgBaseFolder(const char* variable, std::string_view underHome);

}  // namespace tavelnor
