#pragma once
#include <string>

namespace tavelnor {

// The folder of the running executable, ending in "/"; empty when it cannot be found, so that
// names are then taken from the working folder.
std::string ProgramFolder();

}  // namespace tavelnor
