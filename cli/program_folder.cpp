/*
 * Takes the folder from the link Linux keeps to the running executable.
 */
#include "cli/program_folder.h"

#include <filesystem>
#include <system_error>

namespace tavelnor {

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::string folder = executable.parent_path().string();
  // A program in the root folder already gives "/".
  if (!folder.ends_with('/')) folder.push_back('/');
  return folder;
}

}  // namespace tavelnor
