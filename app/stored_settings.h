#pragma once
// The settings file as the window and the text box use it: applied at load, gathered at close.
#include <string>

#include "core/settings/private_profile.h"
#include "document/editor_state.h"

namespace tavelnor {

// A settings file that exists but cannot be read reads as missing; the user learns why the
// settings are gone from one line on standard error.
void ReportUnreadableSettings(const PrivateProfile& profile, const std::string& path);

// The window's state, then its height, width, top and left, each applied before the next is
// read, since the defaults of the later ones depend on the earlier ones.
void ApplyStoredWindowPlacement(Editor& editor, const PrivateProfile& profile);

// Size, bold, italic, strikethrough, underline and colour onto the text box's present font.
void ApplyStoredTextAttributes(Editor& editor, const PrivateProfile& profile);

// Everything the close stores: the window, the text box's font, FontNames and CurrentCode.
void StoreSettings(const Editor& editor, const PrivateProfile& profile);

}  // namespace tavelnor
