/*
 * Resolves the user's base folders from the environment, falling back to the home folder and then
 * to the user database. The lookups are passed in as functions; the short overload supplies the
 * real ones.
 */
#include "platform/posix/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tavelnor {
namespace {

std::string HomeOfThisUser() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit, hence the fixed size. The entry's strings lie in this
  // buffer, so the folder is returned as a string of its own.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return {};
  }
  return found->pw_dir;
}

}  // namespace

std::string HomeFolder(const EnvironmentLookup& environment, const DatabaseHome& databaseHome) {
  const char* home = environment("HOME");
  if (home != nullptr && *home != '\0') return home;
  return databaseHome();
}

std::string XdgBaseFolder(const char* variable, std::string_view underHome,
                          const EnvironmentLookup& environment, const DatabaseHome& databaseHome) {
  const char* named = environment(variable);
  if (named != nullptr && named[0] == '/') return named;
  std::string folder = HomeFolder(environment, databaseHome);
  // Adds a separator only where one is lacking: "/home/u" and "/home/u/" both give
  // "/home/u/.config".
  if (!folder.ends_with('/')) folder += '/';
  return folder.append(underHome);
}

std::string XdgBaseFolder(const char* variable, std::string_view underHome) {
  return XdgBaseFolder(variable, underHome, [](const char* name) { return std::getenv(name); },
                       HomeOfThisUser);
}

}  // namespace tavelnor
