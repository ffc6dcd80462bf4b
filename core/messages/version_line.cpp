#include "core/messages/version_line.h"

#include "build_info.h"

namespace tavelnor {

std::string VersionLine(std::string_view programName) {
  std::string line(programName);
  line.append(" ").append(build_info::Version).append("\n");
  return line;
}

}  // namespace tavelnor
