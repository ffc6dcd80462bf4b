#include "app/program_places.h"

#include "core/program_files.h"

namespace tavelnor {
namespace {

constexpr char PathSeparator = '/';

std::string ProgramDirectory(const Process& process) {
  std::string directory = process.ExecutableDirectory();
  if (!directory.ends_with(PathSeparator)) directory += PathSeparator;
  return directory;
}

}  // namespace

ProgramPlaces LocateProgramFiles(const Process& process, FileSystem& files) {
  const std::string program = ProgramDirectory(process);
  const std::string data =
      DataFolder(program, [&files](const std::string& path) { return files.Exists(path); });
  const std::string settings = SettingsFolder(program, data, files.FolderWritable(program),
                                              process.UserConfigFolder());
  return {.dataFolder = data, .settingsFile = settings + std::string(SettingsFileName)};
}

}  // namespace tavelnor
