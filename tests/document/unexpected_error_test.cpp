/*
 * Checks the last-resort error path: report the place and number, offer to save any text, then end
 * the program. Ending is seen as a ProgramEnded exception from the fake process, so each call sits
 * in EXPECT_THROW and the checks after it can still run. Whatever the save dialog or the save
 * itself does, the program must end.
 */
#include <gtest/gtest.h>

#include "document/unexpected_error.h"
#include "tests/document/editor_test.h"

namespace tavelnor {
namespace {

using UnexpectedErrorTest = EditorTest;

const std::string MessageHead =
    "作者が予期しなかったエラーです。\r\n\r\n"
    "どのような状況でエラーが発生したかと、次の数字を作者までお知らせ下さい。→「File Open 63」"
    "\r\n\r\n";

// With no text there is nothing to rescue, so the message has a different last sentence and no
// file dialog may open.
TEST_F(UnexpectedErrorTest, EmptyDocumentEndsWithoutTheSaveDialog) {
  SetDocument("");
  EXPECT_THROW(UnexpectedError(editor, "File Open", 63), ProgramEnded);
  ASSERT_EQ(Messages(), std::vector<std::string>{MessageHead + "プログラムを終了します。"});
  const MessageRequest& shown = platform.messageBox.Shown()[0];
  EXPECT_EQ(shown.icon, MessageIcon::Stop);
  EXPECT_EQ(shown.buttons, MessageButtons::Ok);
  EXPECT_EQ(shown.title, "エラー");
  EXPECT_TRUE(platform.dialogs.FileRequests().empty());
  EXPECT_TRUE(platform.process.Ended());
}

// The document is unchanged and already has a name, yet the text is still offered for saving under
// a name from the dialog.
TEST_F(UnexpectedErrorTest, NamedUnchangedDocumentIsOfferedForSavingThenTheProgramEnds) {
  SetDocument("text", "/docs/a.txt");
  platform.dialogs.QueueFile("/docs/Rescued.txt");
  EXPECT_THROW(UnexpectedError(editor, "File Open", 63), ProgramEnded);
  EXPECT_EQ(Messages(), std::vector<std::string>{MessageHead + "表示されている文章を保存して終了します"});
  EXPECT_EQ(platform.files.files.at("/docs/Rescued.txt"), "text");
  EXPECT_TRUE(platform.process.Ended());
}

TEST_F(UnexpectedErrorTest, CancelledSaveDialogStillEndsTheProgram) {
  SetDocument("text");
  platform.dialogs.QueueFileCancel();
  EXPECT_THROW(UnexpectedError(editor, "Code Change", 5), ProgramEnded);
  EXPECT_TRUE(platform.files.files.empty());
  // MessageHead contains "File Open 63", so this case looks for its own place and number instead
  // of comparing the whole text.
  EXPECT_NE(Messages()[0].find("→「Code Change 5」"), std::string::npos);
}

TEST_F(UnexpectedErrorTest, FailedRescueSaveStillEndsTheProgram) {
  SetDocument("text");
  platform.files.failSaves = true;
  platform.dialogs.QueueFile("/docs/Rescued.txt");
  EXPECT_THROW(UnexpectedError(editor, "File Open", 63), ProgramEnded);
  EXPECT_EQ(Messages().size(), 2u);  // the report, then the save failure
  EXPECT_TRUE(platform.process.Ended());
}

}  // namespace
}  // namespace tavelnor
