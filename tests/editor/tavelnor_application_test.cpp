#include "editor/tavelnor_application.h"

#include <gtest/gtest.h>

#include <QTest>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "app/start_up.h"
#include "tests/qt/text_box_fixture.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

// SIGTERM sent to this process reaches the running editor through its event loop: the changed
// document is kept beside itself and as the run's recovery copy, the settings are written and
// the event loop ends; the same command line with a name that is not UTF-8 opens that very file.
TEST(TavelnorApplication, ATerminatingSignalKeepsTheChangedDocumentAndEnds) {
  TemporaryFolder folder;
  TemporaryFolder state;
  ASSERT_EQ(::setenv("XDG_STATE_HOME", state.PathOf("").c_str(), 1), 0);
  const std::string document = folder.Write("\xB8\xDE\xC0\xCF.txt", "mail");  // EUC-KR name
  TavelnorApplication application(TestFonts(), {document});
  Editor& editor = application.TheEditor();
  application.Router().Run([&] { StartUp(editor); });
  ASSERT_EQ(editor.state.CurrentFileName, document);
  ASSERT_EQ(editor.platform.textBox.GetText(), "mail");

  // The settings go to the test's folder, not beside the test program.
  editor.state.IniPath = folder.PathOf("tavelnor.ini");
  editor.platform.textBox.SetText("changed\r\n");
  editor.state.DocumentModified = true;
  ASSERT_EQ(std::raise(SIGTERM), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return application.Router().Ended(); }, 5000));
  EXPECT_EQ(ReadWholeFile(document + ".save"), "changed\r\n");
  EXPECT_EQ(ReadWholeFile(document), "mail");
  EXPECT_TRUE(std::filesystem::exists(folder.PathOf("tavelnor.ini")));
  const std::string copy = state.PathOf("tavelnor/run-" + std::to_string(::getpid()) + ".recovery");
  EXPECT_NE(ReadWholeFile(copy).find(document + "\nchanged\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tavelnor
