#pragma once
// The application-wide values every command shares. They live for the whole run.
#include <array>
#include <string>

#include "core/document_code.h"
#include "platform/platform.h"

namespace tavelnor {

struct SharedState {
  std::string IniPath;             // settings folder + "tavelnor.ini" (see LocateProgramFiles)
  std::string ConvDatPath;         // data folder + "conv.dat"
  bool DocumentModified = false;   // changed since last loaded or saved
  int CurrentCode = CodeShiftKs;   // the code the text box holds Korean text in
  std::array<std::string, 3> FontNames;  // Shift-KS font, KS font, font for other text
  std::string CurrentFileName;     // full path of the document; empty = untitled
  std::string ConversionMode;      // the special conversion of the next paste
};

// The folder of the settings file, ending in "/": beside the program in a build or a portable
// copy, else the user's configuration folder's "tavelnor/". Set at load.
inline std::string SettingsFolder(const SharedState& state) {
  return state.IniPath.substr(0, state.IniPath.rfind('/') + 1);
}

// What every command handler works on: the shared state and the platform.
struct Editor {
  SharedState state;
  Platform platform;
};

}  // namespace tavelnor
