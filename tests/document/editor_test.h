#pragma once
// The editor on the scripted platform, and the sample texts the command tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/error_kinds.h"
#include "document/caption.h"
#include "document/editor_state.h"
#include "tests/support/scripted_platform.h"

namespace tavelnor {

// One Hangul syllable and three of them, in each code the document can be held in.
inline const Text KsOne = "\xB0\xA1";
inline const Text ShiftKsOne = "\x88\x9F";
inline const Text KsThree = "\xB0\xA1\xB3\xAA\xB4\xD9";
inline const Text ShiftKsThree = "\x88\x9F\x8A\x49\x8A\xD7";
inline const Text IsoDesignatorLine = "\x1B$)C\r\n";

// A platform and an editor of their own, for one row of a table of cases.
struct Scene {
  scripted::ScriptedPlatform platform;
  Editor editor{SharedState{}, platform.Interfaces()};
};

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() : editor{SharedState{}, platform.Interfaces()} {}
  // The editor on `files` (for instance the real file system) in place of the scripted files.
  explicit EditorTest(FileSystem& files) : editor{SharedState{}, platform.Interfaces(files)} {}

  // A document as if opened from `name` (empty: untitled) and then edited or not, its caption
  // included.
  void SetDocument(const Text& text, const std::string& name = "", bool modified = false) {
    platform.window.SetCaption(name.empty() ? "Tavelnor - (無題)"
                                            : "Tavelnor - [" + LowerCaseLetters(name) + "]");
    platform.textBox.SetText(text);
    editor.state.CurrentFileName = name;
    editor.state.DocumentModified = modified;
    platform.record.Clear();
  }
  const Text& DocumentText() const { return platform.textBox.Bytes(); }
  const std::string& Caption() const { return platform.window.CurrentCaption(); }
  std::vector<std::string> Messages() const { return platform.messageBox.Texts(); }
  // The busy pointer was shown at least once, and is normal now.
  bool BusyPointerShownAndReset() const {
    return !platform.record.CallsStartingWith("Window.SetBusyPointer(true)").empty() &&
           !platform.window.Busy();
  }

  scripted::ScriptedPlatform platform;
  Editor editor;
};

}  // namespace tavelnor
