/*
 * Works only from the arguments, lookup function and paths it is given, so it needs no toolkit
 * object.
 */
#include "editor/command_line.h"

#include <string_view>

#include "core/messages/messages.h"

namespace tavelnor {

EditorRequest ReadEditorRequest(int argc, const char* const* argv) {
  // The count includes the program's name, so "--help" beside a file name makes 3 and is an
  // ordinary edit.
  if (argc != 2) return EditorRequest::Edit;
  const std::string_view argument = argv[1];
  if (argument == "--help") return EditorRequest::Help;
  if (argument == "--version") return EditorRequest::Version;
  return EditorRequest::Edit;
}

bool DisplayAvailable(const EnvironmentLookup& environment) {
  for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = environment(name);
    // Null is ruled out before the first character is read; an empty WAYLAND_DISPLAY moves on to
    // DISPLAY.
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::string EditorHelpText(const std::string& settingsFile, const std::string& dataFolder) {
  std::string text(messages::EditorUsage);
  text.append(messages::EditorSettingsFile).append(settingsFile).append("\n");
  text.append(messages::EditorDataFolder).append(dataFolder).append("\n");
  return text;
}

}  // namespace tavelnor
