#pragma once
#include <string>

namespace tavelnor {

enum class HelpCommand { Context = 1, Quit = 2, Contents = 3, HelpOnHelp = 4 };

class HelpEngine {
 public:
  virtual ~HelpEngine() = default;
  virtual void SetHelpFile(const std::string& path) = 0;
  // `topic` is used by Context only.
  virtual void Show(HelpCommand command, int topic = 0) = 0;
};

}  // namespace tavelnor
