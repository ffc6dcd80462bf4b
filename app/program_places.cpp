/*
 * Works out where the data files and the settings file lie, from the program's own folder, what
 * exists there and whether it can be written. Folders are passed around with their separator at
 * the end, so a file name can be appended directly.
 */
#include "app/program_places.h"

#include "core/settings/program_files.h"

namespace tavelnor {
namespace {

constexpr char PathSeparator = '/';

std::string ProgramDirectory(const Process& process) {
  std::string directory = process.ExecutableDirectory();
  // Adds the separator only where it is lacking: "/opt/editor" becomes "/opt/editor/", while "/"
  // stays as it is.
  if (!directory.ends_with(PathSeparator)) directory += PathSeparator;
  return directory;
}

}  // namespace

std::string SettingsFolder(const SharedState& state) {
  const std::size_t separator = state.IniPath.find_last_of('/');
  // "/home/u/tavelnor.ini" gives "/home/u/"; a path without a separator gives an empty text.
  return separator == std::string::npos ? std::string() : state.IniPath.substr(0, separator + 1);
}

ProgramPlaces LocateProgramFiles(const Process& process, FileSystem& files) {
  const std::string program = ProgramDirectory(process);
  const std::string data =
      DataFolder(program, [&files](const std::string& path) { return files.Exists(path); });
  // The data folder has to be found first, because the choice of the settings folder depends on
  // it.
  const std::string settings = ChooseSettingsFolder(program, data, files.FolderWritable(program),
                                                    process.UserConfigFolder());
  return {.dataFolder = data, .settingsFile = settings + std::string(SettingsFileName)};
}

}  // namespace tavelnor
