#pragma once
// Runs the built tavelnor-convert as a child process, its standard input, output and error in
// files of a folder of its own.
#include <filesystem>
#include <string>
#include <vector>

namespace tavelnor {

struct FilterRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// The filter at `program` (the built one by default) with `arguments` and `input` on its
// standard input.
FilterRun RunFilterProcess(const std::vector<std::string>& arguments, const std::string& input,
                           const std::filesystem::path& program = TAVELNOR_CONVERT_PATH);

}  // namespace tavelnor
