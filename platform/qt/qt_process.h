#pragma once
// The running program as the Qt application knows it.
#include "platform/process.h"

namespace tavelnor {

class QtProcess : public Process {
 public:
  std::string ExecutableDirectory() const override;
  std::string CommandLine() const override;
};

}  // namespace tavelnor
