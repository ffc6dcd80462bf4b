/*
 * Checks how the editor reads its start: whether the arguments ask for help, version or editing,
 * whether a display is available, and what the help text contains. The functions get arguments,
 * environment and paths from the caller, so the tests need neither a real display nor a changed
 * environment.
 */
#include "editor/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavelnor {
namespace {

TEST(EditorCommandLine, HelpAndVersionOnlyAsTheOneArgument) {
  const struct {
    std::vector<const char*> arguments;
    EditorRequest expected;
  } cases[] = {
      {{"tavelnor"}, EditorRequest::Edit},
      {{"tavelnor", "--help"}, EditorRequest::Help},
      {{"tavelnor", "--version"}, EditorRequest::Version},
      {{"tavelnor", "mail.txt"}, EditorRequest::Edit},
      // A document's name may hold blanks, and the command line is joined into one path.
      {{"tavelnor", "my", "--help"}, EditorRequest::Edit},
      {{"tavelnor", "--help=yes"}, EditorRequest::Edit},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.arguments.size() > 1 ? row.arguments.back() : "none");
    // The count includes the program name, so an option is recognised at a count of exactly two.
    // The vector has no null pointer at its end as a real argv does, so the reader must stop at
    // the count.
    EXPECT_EQ(ReadEditorRequest(int(row.arguments.size()), row.arguments.data()), row.expected);
  }
}

TEST(EditorCommandLine, ADisplayIsAPlatformOrAnXOrWaylandDisplay) {
  const struct {
    const char* name;
    std::map<std::string, std::string> environment;
    bool expected;
  } cases[] = {
      {"Nothing", {}, false},
      {"EmptyValues", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, false},
      {"X11", {{"DISPLAY", ":0"}}, true},
      {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {"Offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Behaves like getenv: null for an unset name, otherwise a pointer that stays valid while the
    // row exists. A variable set to an empty string must count as no display.
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = row.environment.find(name);
      return found == row.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(DisplayAvailable(lookup), row.expected);
  }
}

TEST(EditorCommandLine, HelpNamesTheSettingsFileAndTheDataFolder) {
  const std::string help =
      EditorHelpText("/home/u/.config/tavelnor/tavelnor.ini", "/usr/share/tavelnor/");
  // Just the start and the end are fixed, so the option descriptions between them can change
  // without breaking this test.
  EXPECT_TRUE(help.starts_with("Usage: tavelnor [FILE]\n")) << help;
  EXPECT_TRUE(help.ends_with("Settings file: /home/u/.config/tavelnor/tavelnor.ini\n"
                             "Data folder:   /usr/share/tavelnor/\n"))
      << help;
}

}  // namespace
}  // namespace tavelnor
