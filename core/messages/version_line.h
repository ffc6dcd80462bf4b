#pragma once
// What --version prints: the program's name and the version of its build, on one line.
#include <string>
#include <string_view>

namespace tavelnor {

std::string VersionLine(std::string_view programName);

}  // namespace tavelnor
