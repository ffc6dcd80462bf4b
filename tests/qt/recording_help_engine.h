#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/help_engine.h"

namespace tavelnor {

// Records the help requests instead of showing help.
class RecordingHelpEngine : public HelpEngine {
 public:
  void SetHelpFile(const std::string& path) override { file = path; }
  void Show(HelpCommand command, int topic) override { requests.emplace_back(command, topic); }

  std::string file;
  std::vector<std::pair<HelpCommand, int>> requests;
};

}  // namespace tavelnor
