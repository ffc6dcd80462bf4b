/*
 * Chooses the data and settings folders by working on path strings; the only look at the disk is
 * the caller's fileExists test. Folders are compared as text, so both arguments must be spelt
 * alike to count as the same.
 */
#include "core/settings/program_files.h"

#include <filesystem>

#include "build_info.h"

namespace tavelnor {
namespace {

std::string WithSeparator(std::string folder) {
  if (!folder.ends_with('/')) folder.push_back('/');
  return folder;
}

}  // namespace

std::string DataFolder(const std::string& programFolder,
                       const std::function<bool(const std::string&)>& fileExists) {
  if (fileExists(programFolder + std::string(ConvDatFileName))) return programFolder;
  const std::filesystem::path installed =
      std::filesystem::path(programFolder + std::string(build_info::DataFromProgram));
  // Resolves ".." in the text alone, so the folder need not exist and symbolic links are not
  // followed.
  return WithSeparator(installed.lexically_normal().string());
}

std::string ChooseSettingsFolder(const std::string& programFolder, const std::string& dataFolder,
                                 bool programFolderWritable, const std::string& userConfigFolder) {
  // An empty configuration folder must be caught here: WithSeparator would make it "/", and the
  // settings would land in "/tavelnor/".
  if ((dataFolder == programFolder && programFolderWritable) || userConfigFolder.empty()) {
    return programFolder;
  }
  return WithSeparator(userConfigFolder) + std::string(SettingsSubfolder);
}

}  // namespace tavelnor
