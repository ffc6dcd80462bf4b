#pragma once
// Runs the built tavelnor-convert as a child process, its standard output and error in files
// of a folder of its own.
#include <filesystem>
#include <string>
#include <vector>

namespace tavelnor {

struct FilterRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// How the child's standard input is given: a regular file, or a pipe the test writes into.
enum class FilterInput { File, Pipe };

// Where the child's standard error goes: a file, or a terminal (a pseudo-terminal the test
// reads while the child runs, to its end).
enum class FilterErrors { File, Terminal };

// The filter at `program` (the built one by default) with `arguments` and `input` on its
// standard input.
FilterRun RunFilterProcess(const std::vector<std::string>& arguments, const std::string& input,
                           const std::filesystem::path& program = TAVELNOR_CONVERT_PATH,
                           FilterInput inputVia = FilterInput::File,
                           FilterErrors errorsTo = FilterErrors::File);

}  // namespace tavelnor
