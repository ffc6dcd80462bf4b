#pragma once
// Where this copy of the editor finds its data files and keeps its settings: beside the
// program in a build or a portable copy, else the installed data folder and the user's
// configuration folder.
#include <string>

#include "document/editor_state.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace tavelnor {

struct ProgramPlaces {
  std::string dataFolder;    // holds "conv.dat" and the help file; ends in "/"
  std::string settingsFile;  // "tavelnor.ini" in the settings folder
};

ProgramPlaces LocateProgramFiles(const Process& process, FileSystem& files);

// The folder of the settings file that the load found (IniPath), with its separator at the end.
std::string SettingsFolder(const SharedState& state);

}  // namespace tavelnor
