#pragma once
// The running program as the Qt application knows it.
#include <string>
#include <vector>

#include "platform/process.h"

namespace tavelnor {

class QtProcess : public Process {
 public:
  // `arguments`: the program's arguments after its name, as the bytes the system gave them
  // (what QApplication leaves of argv), so that a file name that is not UTF-8 stays intact.
  explicit QtProcess(std::vector<std::string> arguments = {}) : arguments_(std::move(arguments)) {}

  std::string ExecutableDirectory() const override;
  // The arguments joined by single spaces.
  std::string CommandLine() const override;
  std::string UserConfigFolder() const override;
  std::string UserStateFolder() const override;

 private:
  std::vector<std::string> arguments_;
};

}  // namespace tavelnor
