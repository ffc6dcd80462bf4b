/*
 * Passes help requests on to the platform's help viewer and builds the About text, which is shown
 * as a notice without an icon.
 */
#include "app/help_and_about.h"

#include <string>

#include "core/messages/messages.h"
#include "document/notice.h"

namespace tavelnor {

void ShowHelpContents(Editor& editor) { editor.platform.help.Show(HelpCommand::Contents); }

void ShowHelpOnHelp(Editor& editor) { editor.platform.help.Show(HelpCommand::HelpOnHelp); }

Text AboutText() {
  const std::string tab = "\t";
  const Text lines[] = {
      Text(messages::AboutPurpose),
      tab + Text(messages::AboutVersion),
      "",
      Text(messages::AboutNotice),
      tab + Text(messages::AboutContactWeb),
      tab + Text(messages::AboutContactMail),
      "",
      Text(messages::AboutFreeSoftware),
  };
  Text about;
  for (const Text& line : lines) {
    // Comparing addresses picks out the first line, so breaks go only between lines: eight lines
    // get seven. An empty entry adds no text and shows as a blank line.
    if (&line != lines) about += CrLf;
    about += line;
  }
  return about;
}

void ShowAbout(Editor& editor) {
  ShowNotice(editor, AboutText(), MessageIcon::None, messages::AboutTitle);
}

}  // namespace tavelnor
