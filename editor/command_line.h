#pragma once
// What the editor's command line asks before any window exists: help and the version need no
// display, and without a display the editor says so instead of letting the toolkit abort.
#include <functional>
#include <string>

namespace tavelnor {

enum class EditorRequest { Edit, Help, Version };

// "--help" or "--version" as the only argument; anything else is the document to open.
EditorRequest ReadEditorRequest(int argc, const char* const* argv);

// A variable of the environment; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// Whether the toolkit can show a window: a platform named in QT_QPA_PLATFORM, or an X11 or
// Wayland display. Empty values count as unset.
bool DisplayAvailable(const EnvironmentLookup& environment);

// What --help prints: the usage, and the files this copy of the editor uses.
std::string EditorHelpText(const std::string& settingsFile, const std::string& dataFolder);

}  // namespace tavelnor
