#pragma once
// The application-wide values every command shares. They live for the whole run.
#include <array>
#include <string>

#include "core/document_code.h"
#include "platform/platform.h"

namespace tavelnor {

struct SharedState {
  std::string IniPath;             // program directory + "tavelnor.ini"
  std::string ConvDatPath;         // program directory + "conv.dat"
  bool DocumentModified = false;   // changed since last loaded or saved
  int CurrentCode = CodeShiftKs;   // the code the text box holds Korean text in
  std::array<std::string, 3> FontNames;  // Shift-KS font, KS font, font for other text
  std::string CurrentFileName;     // full path of the document; empty = untitled
  std::string ConversionMode;      // the special conversion of the next paste
};

// What every command handler works on: the shared state and the platform.
struct Editor {
  SharedState state;
  Platform platform;
};

}  // namespace tavelnor
