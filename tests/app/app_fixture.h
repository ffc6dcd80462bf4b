#pragma once
// An editor on the scripted platform, for driving the shell's handlers without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/editor_state.h"
#include "tests/support/scripted_platform.h"

namespace tavelnor {

class AppTest : public ::testing::Test {
 protected:
  void InstallFonts(const std::vector<std::string>& names) {
    std::vector<InstalledFont> fonts;
    for (const std::string& name : names) fonts.push_back({.name = name});
    platform.screen.SetInstalledFonts(fonts);
  }

  scripted::ScriptedPlatform platform;
  Editor editor{SharedState{}, platform.Interfaces()};
};

}  // namespace tavelnor
