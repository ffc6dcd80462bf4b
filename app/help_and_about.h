#pragma once
// The help requests of the Help menu and the About box.
#include "core/text/text.h"
#include "document/editor_state.h"

namespace tavelnor {

// The topic of the help file that the font dialog's Help button shows.
inline constexpr int FontSelectHelpTopic = 10014;

void ShowHelpContents(Editor& editor);
void ShowHelpOnHelp(Editor& editor);
void ShowAbout(Editor& editor);

// The About box's text: eight lines joined by CrLf, the last without a line break.
Text AboutText();

}  // namespace tavelnor
