/*
 * Checks how XdgBaseFolder chooses a base folder: an absolute path from the variable wins,
 * otherwise the default name is put under the home folder, which comes from HOME or else from the
 * user database. The first test passes in its own environment and database lookup; the second
 * changes the real environment of the process and must put it back.
 */
#include "platform/posix/user_folders.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

namespace tavelnor {
namespace {

TEST(XdgBaseFolder, TakesAnAbsoluteFolderAndElseTheOneInTheHomeFolder) {
  const struct {
    const char* name;
    std::map<std::string, std::string> environment;
    std::string folder;
  } cases[] = {
      {"absolute", {{"XDG_CONFIG_HOME", "/srv/kim/cfg"}, {"HOME", "/home/kim"}}, "/srv/kim/cfg"},
      {"relative is ignored", {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/kim"}},
       "/home/kim/.config"},
      {"empty is ignored", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/kim/"}}, "/home/kim/.config"},
      {"unset", {{"HOME", "/home/kim"}}, "/home/kim/.config"},
      {"without HOME, the user database", {}, "/var/lib/kim/.config"},
      {"with HOME empty, the user database", {{"HOME", ""}}, "/var/lib/kim/.config"},
      {"home at the root", {{"HOME", "/"}}, "/.config"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives null for a name not in the map, as getenv does, so that unset and empty stay different
    // cases. The pointer stays valid because the map outlives the call.
    const auto environment = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(XdgBaseFolder("XDG_CONFIG_HOME", ".config", environment,
                            [] { return std::string("/var/lib/kim"); }),
              c.folder);
  }
}

TEST(XdgBaseFolder, WithoutHomeThisProcessTakesItsUsersHomeFromTheDatabase) {
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  // Copied before the call under test, since a further lookup in the user database may overwrite
  // the record that user points to.
  const std::string expected = std::string(user->pw_dir) + "/.config";
  const char* home = std::getenv("HOME");
  // Changing the environment may invalidate the pointer from getenv, so the text is copied first;
  // afterwards home only tells whether the variable was set.
  const std::string savedHome = home == nullptr ? "" : home;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = config == nullptr ? "" : config;
  unsetenv("HOME");
  setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
  const std::string found = XdgBaseFolder("XDG_CONFIG_HOME", ".config");
  // Restored before the result is compared, so later tests in this process find the environment as
  // it was.
  if (home != nullptr) setenv("HOME", savedHome.c_str(), 1);
  if (config != nullptr) {
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace tavelnor
