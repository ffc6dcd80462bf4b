/*
 * Runs the help engine against the help file beside the test executable and against a path that
 * does not exist. Show opens the browser window on demand, so Window() is null before the first
 * topic is asked for. The tests then read the browser's source URL, whose fragment names the
 * anchor gone to.
 */
#include "platform/qt/qt_help_engine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>

namespace tavelnor {
namespace {

std::string HelpFile() {
  return (QCoreApplication::applicationDirPath() + "/tavelnor.hlp").toStdString();
}

// The browser's URL keeps a fragment even when the document lacks that anchor, so the anchors are
// looked up here in the parsed file itself.
TEST(QtHelpEngine, TheHelpFileHoldsTheAnchorsTheEngineGoesTo) {
  QFile file(QString::fromStdString(HelpFile()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QTextDocument document;
  document.setHtml(QString::fromUtf8(file.readAll()));
  QStringList anchors;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      anchors << fragment.fragment().charFormat().anchorNames();
    }
  }
  EXPECT_TRUE(anchors.contains("10014"));
  EXPECT_TRUE(anchors.contains(HelpOnHelpAnchor));
}

TEST(QtHelpEngine, ContentsTopicAndHelpOnHelpOpenTheFileWhereAsked) {
  QtHelpEngine help;
  help.Show(HelpCommand::Quit);  // nothing open yet: ignored
  EXPECT_EQ(help.Window(), nullptr);
  help.SetHelpFile(HelpFile());

  help.Show(HelpCommand::Contents);
  ASSERT_NE(help.Window(), nullptr);
  EXPECT_TRUE(help.Window()->isVisible());
  EXPECT_EQ(help.Window()->source().toLocalFile().toStdString(), HelpFile());
  EXPECT_TRUE(help.Window()->source().fragment().isEmpty());
  EXPECT_FALSE(help.Window()->toPlainText().isEmpty());

  help.Show(HelpCommand::Context, 10014);
  EXPECT_EQ(help.Window()->source().fragment(), "10014");
  help.Show(HelpCommand::HelpOnHelp);
  EXPECT_EQ(help.Window()->source().fragment(), HelpOnHelpAnchor);

  // Quit may hide the window or destroy it. QPointer turns null on destruction, so the check below
  // holds in both cases.
  const QPointer<QTextBrowser> window = help.Window();
  help.Show(HelpCommand::Quit);
  EXPECT_FALSE(window && window->isVisible());
}

TEST(QtHelpEngine, AMissingHelpFileIsReportedInTheHelpWindow) {
  QtHelpEngine help;
  help.SetHelpFile("/nonexistent/tavelnor.hlp");
  help.Show(HelpCommand::Contents);
  ASSERT_NE(help.Window(), nullptr);
  EXPECT_TRUE(help.Window()->toPlainText().contains("/nonexistent/tavelnor.hlp"));
}

}  // namespace
}  // namespace tavelnor
