/*
 * Checks the text of the about box, line by line, and the requests that the help commands send.
 * Both read what the scripted platform recorded during the call, and Lines cuts the message at its
 * line breaks so that layout can be checked apart from wording.
 */
#include "app/help_and_about.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/app/app_fixture.h"

namespace tavelnor {
namespace {

// The piece after the last break is kept even when empty, so n breaks give n + 1 lines: "a\r\n"
// gives "a" and "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

class HelpAndAboutTest : public AppTest {};

TEST_F(HelpAndAboutTest, AboutBoxHasEightLinesWithThreeIndented) {
  ShowAbout(editor);
  ASSERT_EQ(platform.messageBox.Shown().size(), 1u);
  const MessageRequest& about = platform.messageBox.Shown()[0];
  EXPECT_EQ(about.title, "バージョン情報");
  EXPECT_EQ(about.icon, MessageIcon::None);
  EXPECT_EQ(about.buttons, MessageButtons::Ok);

  const std::vector<std::string> lines = Lines(about.text);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "ハングル・メール送受信支援ツール");
  EXPECT_EQ(lines[1], "\t\"Tavelnor\" Version 2.00");
  EXPECT_EQ(lines[2], "");
  EXPECT_FALSE(lines[3].empty());
  EXPECT_NE(lines[3][0], '\t');
  for (const int contact : {4, 5}) {
    SCOPED_TRACE(contact);
    ASSERT_GT(lines[contact].size(), 1u);
    EXPECT_EQ(lines[contact][0], '\t');
    EXPECT_NE(lines[contact][1], '\t');
  }
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "このソフトはフリー・ソフトウェアです。");
}

TEST_F(HelpAndAboutTest, HelpCommandsSendTheirRequests) {
  ShowHelpContents(editor);
  ShowHelpOnHelp(editor);
  const std::vector<std::pair<HelpCommand, int>> expected = {{HelpCommand::Contents, 0},
                                                             {HelpCommand::HelpOnHelp, 0}};
  EXPECT_EQ(platform.help.Shown(), expected);
}

}  // namespace
}  // namespace tavelnor
