#pragma once
// Where the programs find their data files and keep their settings: beside the program in a
// build or a portable copy; for an installed program, its data folder and the user's
// configuration folder.
#include <functional>
#include <string>
#include <string_view>

namespace tavelnor {

inline constexpr std::string_view ConvDatFileName = "conv.dat";
inline constexpr std::string_view HelpFileName = "tavelnor.hlp";
inline constexpr std::string_view SettingsFileName = "tavelnor.ini";
// The folder of the settings file inside the user's configuration folder.
inline constexpr std::string_view SettingsSubfolder = "tavelnor/";

// The folder of "conv.dat" and the help file, ending in "/": `programFolder` (which ends in
// "/") when "conv.dat" lies there, else the data folder of an installed program, found from
// its own folder.
std::string DataFolder(const std::string& programFolder,
                       const std::function<bool(const std::string&)>& fileExists);

// The folder of the settings file, ending in "/": the program's own when it holds the data
// files and may be written, else SettingsSubfolder in the user's configuration folder (which
// an installed program's folder is not, even for a user who may write it). With no
// configuration folder known, the program's own.
std::string ChooseSettingsFolder(const std::string& programFolder, const std::string& dataFolder,
                                 bool programFolderWritable, const std::string& userConfigFolder);

}  // namespace tavelnor
