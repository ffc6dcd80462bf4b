#pragma once
// Runs the built tavelnor-convert as a child process, with standard input, output and error
// in files of a scratch folder.
#include <filesystem>
#include <string>
#include <vector>

namespace tavelnor::fixtures {

struct FilterRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// A folder of its own for one test, removed with it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// The filter at `program` (the built one by default) with `arguments`, `input` on its standard
// input.
FilterRun RunFilterProcess(const std::vector<std::string>& arguments, const std::string& input,
                           const std::filesystem::path& program = TAVELNOR_CONVERT_PATH);

std::string ReadFile(const std::filesystem::path& path);

}  // namespace tavelnor::fixtures
