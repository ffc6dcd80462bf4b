/*
 * Checks FilesDropped, which opens a file dropped on the window. The tests pin the order of its
 * steps: refuse more than one file, ask about unsaved changes, restore and activate the window,
 * then load. A stop at one of the first two steps must leave the document, the files and the
 * window untouched. The platform's call record supplies the evidence for what was called and in
 * which order.
 */
#include "document/dropped_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/scripted_platform.h"

namespace tavelnor {
namespace {

// A named document that was changed since it was loaded.
class DroppedFilesTest : public ::testing::Test {
 protected:
  // The record is cleared last so that it holds calls made by FilesDropped and not those of the
  // preparation.
  void SetUp() override {
    editor.state.CurrentFileName = "/home/kim/old.txt";
    editor.state.DocumentModified = true;
    platform.textBox.SetText("old text");
    platform.files.files["/home/kim/New.txt"] = "new text";
    platform.record.Clear();
  }

  // Index of the first recorded call that equals the text exactly, arguments included. A call that
  // was not made gives the number of calls, so it can never count as earlier than another.
  std::ptrdiff_t PositionOf(std::string_view call) const {
    const std::vector<std::string>& calls = platform.record.Calls();
    return std::ranges::find(calls, call) - calls.begin();
  }

  // Must stay declared before editor: members are built in this order, and the editor takes its
  // interfaces from the platform.
  scripted::ScriptedPlatform platform;
  Editor editor{SharedState{}, platform.Interfaces()};
};

TEST_F(DroppedFilesTest, MoreThanOneFileIsRefusedBeforeAnyQuestion) {
  // The document is marked as changed, so the single message box also proves that the save
  // question was not asked.
  FilesDropped(editor, {"/home/kim/New.txt", "/home/kim/other.txt"});
  ASSERT_EQ(platform.messageBox.Shown().size(), 1u);
  const MessageRequest& message = platform.messageBox.Shown()[0];
  EXPECT_EQ(message.text, "Drag & Drop できるのは１ファイルのみです");
  EXPECT_EQ(message.icon, MessageIcon::Exclamation);
  EXPECT_EQ(message.buttons, MessageButtons::Ok);
  EXPECT_EQ(message.title, "Tavelnor");
  EXPECT_EQ(platform.textBox.Bytes(), "old text");
  EXPECT_EQ(editor.state.CurrentFileName, "/home/kim/old.txt");
  EXPECT_TRUE(platform.record.CallsStartingWith("Files.").empty());
  EXPECT_EQ(platform.window.Activations(), 0);
}

TEST_F(DroppedFilesTest, CancelToTheQuestionKeepsTheDocument) {
  platform.messageBox.QueueAnswer(MessageAnswer::Cancel);
  FilesDropped(editor, {"/home/kim/New.txt"});
  EXPECT_EQ(platform.messageBox.Texts(),
            std::vector<std::string>{"/home/kim/old.txtは更新されています。保存しますか？"});
  EXPECT_EQ(platform.textBox.Bytes(), "old text");
  EXPECT_EQ(editor.state.CurrentFileName, "/home/kim/old.txt");
  EXPECT_TRUE(editor.state.DocumentModified);
  // Not even the size of the dropped file is looked up before the question is answered.
  EXPECT_TRUE(platform.record.CallsStartingWith("Files.").empty());
  EXPECT_EQ(platform.window.Activations(), 0);
}

TEST_F(DroppedFilesTest, NoToTheQuestionReplacesTheDocumentWithoutSaving) {
  platform.messageBox.QueueAnswer(MessageAnswer::No);
  FilesDropped(editor, {"/home/kim/New.txt"});
  EXPECT_EQ(platform.textBox.Bytes(), "new text");
  EXPECT_EQ(editor.state.CurrentFileName, "/home/kim/New.txt");
  // The caption shows the path in small letters; the stored name keeps the capital N, which later
  // file access may depend on.
  EXPECT_EQ(platform.window.CurrentCaption(), "Tavelnor - [/home/kim/new.txt]");
  EXPECT_FALSE(editor.state.DocumentModified);
  EXPECT_TRUE(platform.record.CallsStartingWith("Files.ReplaceFile").empty());
}

TEST_F(DroppedFilesTest, MinimisedWindowIsRestoredAndActivatedBeforeTheLoad) {
  // With the flag clear no question comes up, and none is answered in the script.
  editor.state.DocumentModified = false;
  platform.window.SetState(WindowState::Minimized);
  // Drops the test's own SetState call, so the positions compared below belong to FilesDropped.
  platform.record.Clear();
  FilesDropped(editor, {"/home/kim/New.txt"});
  EXPECT_EQ(platform.window.CurrentState(), WindowState::Normal);
  EXPECT_EQ(platform.window.Activations(), 1);
  EXPECT_LT(PositionOf("Window.SetState(0)"), PositionOf("Window.Activate"));
  EXPECT_LT(PositionOf("Window.Activate"), PositionOf("Files.FileSize(/home/kim/New.txt)"));
  EXPECT_EQ(platform.textBox.Bytes(), "new text");
}

TEST_F(DroppedFilesTest, NormalOrMaximisedWindowKeepsItsState) {
  editor.state.DocumentModified = false;
  for (const WindowState state : {WindowState::Normal, WindowState::Maximized}) {
    SCOPED_TRACE(static_cast<int>(state));
    platform.window.SetState(state);
    FilesDropped(editor, {"/home/kim/New.txt"});
    EXPECT_EQ(platform.window.CurrentState(), state);
  }
  // Both calls are the loop's own, one for each state; a third would mean that FilesDropped had
  // changed the window. The second drop asks nothing, since the first left a named, unchanged
  // document.
  EXPECT_EQ(platform.record.CallsStartingWith("Window.SetState").size(), 2u);
}

TEST_F(DroppedFilesTest, FileOver32000BytesLeavesTheDocumentAndItsName) {
  editor.state.DocumentModified = false;
  platform.window.SetCaption("Tavelnor - [/home/kim/old.txt]");
  // One byte over the limit. The refusal has to come before the old text and name are given up, so
  // all of them are checked afterwards.
  platform.files.files["/home/kim/Big.txt"] = Text(32001, 'a');
  FilesDropped(editor, {"/home/kim/Big.txt"});
  EXPECT_EQ(platform.messageBox.Texts(),
            std::vector<std::string>{"ファイルサイズが大きすぎて扱えません。"});
  EXPECT_EQ(platform.textBox.Bytes(), "old text");
  EXPECT_EQ(editor.state.CurrentFileName, "/home/kim/old.txt");
  EXPECT_EQ(platform.window.CurrentCaption(), "Tavelnor - [/home/kim/old.txt]");
  EXPECT_FALSE(editor.state.DocumentModified);
}

TEST_F(DroppedFilesTest, LongPathIsTakenWhole) {
  editor.state.DocumentModified = false;
  // A path of 173 characters with a space before the dot and another at the very end: it must be
  // neither cut short nor trimmed, or the lookup in the scripted files would miss.
  const std::string path = "/home/kim/" + std::string(150, 'x') + "/letter .txt ";
  platform.files.files[path] = "long";
  FilesDropped(editor, {path});
  EXPECT_EQ(editor.state.CurrentFileName, path);
  EXPECT_EQ(platform.textBox.Bytes(), "long");
}

}  // namespace
}  // namespace tavelnor
