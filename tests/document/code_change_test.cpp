#include <gtest/gtest.h>

#include "document/code_change_command.h"
#include "tests/document/editor_test.h"

namespace tavelnor {
namespace {

class CodeChangeTest : public EditorTest {
 protected:
  void SetUp() override {
    editor.state.FontNames = {"Shift-KS Font", "KS Font", "Other Font"};
    platform.textBox.SetFont(FontAttributes{.name = "Shift-KS Font", .size = 14, .bold = true});
    platform.window.SetMenuChecked("mnuCodeChange", CodeShiftKs, true);
  }
  // Which of the three Code items carry the check mark.
  std::vector<bool> CheckMarks() const {
    std::vector<bool> marks;
    for (int item = 0; item < 3; ++item) {
      marks.push_back(platform.window.MenuChecked("mnuCodeChange", item));
    }
    return marks;
  }
};

TEST_F(CodeChangeTest, ConvertsTheWholeTextBetweenEveryPairOfCodes) {
  const Text inCode[] = {ShiftKsThree + "\r\nA", KsThree + "\r\nA",
                         IsoDesignatorLine + "\x0E\x30\x21\x33\x2A\x34\x59\x0F\r\nA"};
  const char* names[] = {"Shift-KS", "KS Code", "iso-2022-kr"};
  for (int from = 0; from < 3; ++from) {
    for (int to = 0; to < 3; ++to) {
      if (from == to) continue;
      SCOPED_TRACE(std::string(names[from]) + " to " + names[to]);
      Scene scene;
      scene.editor.state.FontNames = {"Shift-KS Font", "KS Font", "Other Font"};
      scene.editor.state.CurrentCode = from;
      // Changed and unchanged documents alike keep their mark.
      const bool modified = (from + to) % 2 == 0;
      scene.editor.state.DocumentModified = modified;
      scene.platform.textBox.SetText(inCode[from]);
      mnuCodeChange_Click(scene.editor, to);
      EXPECT_EQ(scene.platform.textBox.Bytes(), inCode[to]);
      EXPECT_EQ(scene.editor.state.DocumentModified, modified);
      EXPECT_EQ(scene.editor.state.CurrentCode, to);
      EXPECT_EQ(scene.platform.textBox.CurrentFont().name, scene.editor.state.FontNames[to]);
      EXPECT_TRUE(scene.platform.window.MenuChecked("mnuCodeChange", to));
      EXPECT_FALSE(scene.platform.window.MenuChecked("mnuCodeChange", from));
      EXPECT_FALSE(scene.platform.window.Busy());
      EXPECT_FALSE(scene.platform.record.CallsStartingWith("Window.SetBusyPointer(true)").empty());
    }
  }
}

TEST_F(CodeChangeTest, EmptyDocumentChangesCodeCheckAndFontOnly) {
  editor.state.DocumentModified = false;
  mnuCodeChange_Click(editor, CodeKs);
  EXPECT_EQ(editor.state.CurrentCode, CodeKs);
  EXPECT_EQ(CheckMarks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(platform.textBox.CurrentFont().name, "KS Font");
  EXPECT_EQ(platform.textBox.CurrentFont().size, 14);  // only the name changes
  EXPECT_TRUE(platform.textBox.CurrentFont().bold);
  EXPECT_EQ(DocumentText(), "");
  EXPECT_TRUE(platform.record.CallsStartingWith("Window.SetBusyPointer").empty());
  EXPECT_FALSE(editor.state.DocumentModified);
}

TEST_F(CodeChangeTest, ChoosingTheCheckedItemAgainChangesNothing) {
  SetDocument(ShiftKsThree);
  mnuCodeChange_Click(editor, CodeShiftKs);
  EXPECT_EQ(DocumentText(), ShiftKsThree);
  EXPECT_EQ(CheckMarks(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(platform.record.CallsStartingWith("TextBox.SetFont").empty());
  EXPECT_TRUE(platform.record.CallsStartingWith("TextBox.SetText").empty());
}

TEST_F(CodeChangeTest, CodeWithoutAFontShowsTheOtherFont) {
  editor.state.FontNames[CodeKs] = "";
  SetDocument(ShiftKsOne);
  mnuCodeChange_Click(editor, CodeKs);
  EXPECT_EQ(platform.textBox.CurrentFont().name, "Other Font");
  EXPECT_EQ(DocumentText(), KsOne);
}

TEST_F(CodeChangeTest, IsoWithoutShiftSectionLosesOnlyItsFirstDesignatorLine) {
  editor.state.CurrentCode = CodeIso2022Kr;
  SetDocument("a" + IsoDesignatorLine + "b" + IsoDesignatorLine);
  mnuCodeChange_Click(editor, CodeShiftKs);
  EXPECT_EQ(DocumentText(), "ab" + IsoDesignatorLine);
}

TEST_F(CodeChangeTest, ShiftKsToKsAndBackGivesTheSameText) {
  SetDocument(ShiftKsThree + "\r\nabc " + ShiftKsOne);
  mnuCodeChange_Click(editor, CodeKs);
  mnuCodeChange_Click(editor, CodeShiftKs);
  EXPECT_EQ(DocumentText(), ShiftKsThree + "\r\nabc " + ShiftKsOne);
}

TEST_F(CodeChangeTest, JapaneseLeadByteF1EndsTheProgramThroughTheUnexpectedErrorHandler) {
  SetDocument("\xF1\x40");
  platform.dialogs.QueueFileCancel();  // the offer to save the text on the way out
  EXPECT_THROW(mnuCodeChange_Click(editor, CodeKs), ProgramEnded);
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages()[0].find("→「Code Change 5」"), std::string::npos) << Messages()[0];
  EXPECT_FALSE(platform.window.Busy());
}

TEST_F(CodeChangeTest, ResultTooLargeForTheTextBoxRestoresCodeCheckTextAndFont) {
  platform.textBox.SetCapacity(8);
  SetDocument(ShiftKsOne + "abc");  // as iso-2022-kr: 6 + 3 + 4 bytes
  mnuCodeChange_Click(editor, CodeIso2022Kr);
  ASSERT_EQ(Messages(), std::vector<std::string>{"文章が長すぎて変換できません。"});
  EXPECT_EQ(platform.messageBox.Shown()[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(platform.messageBox.Shown()[0].title, "Tavelnor");
  EXPECT_EQ(editor.state.CurrentCode, CodeShiftKs);
  EXPECT_EQ(CheckMarks(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(DocumentText(), ShiftKsOne + "abc");
  EXPECT_EQ(platform.textBox.CurrentFont().name, "Shift-KS Font");
  EXPECT_FALSE(platform.window.Busy());
  EXPECT_FALSE(platform.process.Ended());
}

}  // namespace
}  // namespace tavelnor
