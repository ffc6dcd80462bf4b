/*
 * Drives ChangeCode over a scripted platform and compares the text box bytes, current code, menu
 * check marks, font, messages and busy pointer afterwards. The cases fall into three groups:
 * conversions that succeed, conversions that are refused with a message and undone, and an
 * unexpected error that ends the program. The DocumentCode value doubles as the index into
 * FontNames and as the menu item number, so the order Shift-KS, KS, iso-2022-kr is relied on
 * throughout. Loops over many cases build a new Scene for each row, so records, messages and check
 * marks do not carry over.
 */
#include <gtest/gtest.h>

#include "document/code_change_command.h"
#include "tests/document/editor_test.h"

namespace tavelnor {
namespace {

class CodeChangeTest : public EditorTest {
 protected:
  // Starts with item 0 checked and its font in the box, matching the Shift-KS code that the tests
  // expect a new editor to hold. Size 14 and bold are there so that a test can tell a change of
  // font name from a replacement of the whole font.
  void SetUp() override {
    editor.state.FontNames = {"Shift-KS Font", "KS Font", "Other Font"};
    platform.textBox.SetFont(FontAttributes{.name = "Shift-KS Font", .size = 14, .bold = true});
    platform.window.SetMenuChecked("mnuCodeChange", 0, true);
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
  // The same text three times. The iso-2022-kr form is the KS form with the high bit cleared, B0
  // A1 becoming 30 21, set between shift out (0E) and shift in (0F) after the designator line; the
  // line break and the A stay outside the shifted section.
  const PerDocumentCode<Text> inCode = {
      ShiftKsThree + "\r\nA", KsThree + "\r\nA",
      IsoDesignatorLine + "\x0E\x30\x21\x33\x2A\x34\x59\x0F\r\nA"};
  const PerDocumentCode<const char*> names = {"Shift-KS", "KS Code", "iso-2022-kr"};
  for (const DocumentCode from : AllDocumentCodes) {
    for (const DocumentCode to : AllDocumentCodes) {
      if (from == to) continue;
      SCOPED_TRACE(std::string(names[from]) + " to " + names[to]);
      Scene scene;
      scene.editor.state.FontNames = {"Shift-KS Font", "KS Font", "Other Font"};
      scene.editor.state.CurrentCode = from;
      // Changed and unchanged documents alike keep their mark.
      const bool modified = (static_cast<int>(from) + static_cast<int>(to)) % 2 == 0;
      // The codes count 0, 1, 2, so the sums of the pairs are 1, 2 and 3. The flag is therefore
      // set for Shift-KS with iso-2022-kr, in both directions, and clear for the other pairs.
      scene.editor.state.DocumentModified = modified;
      scene.platform.textBox.SetText(inCode[from]);
      ChangeCode(scene.editor, to);
      EXPECT_EQ(scene.platform.textBox.Bytes(), inCode[to]);
      EXPECT_EQ(scene.editor.state.DocumentModified, modified);
      EXPECT_EQ(scene.editor.state.CurrentCode, to);
      EXPECT_EQ(scene.platform.textBox.CurrentFont().name, scene.editor.state.FontNames[to]);
      EXPECT_TRUE(scene.platform.window.MenuChecked("mnuCodeChange", static_cast<int>(to)));
      EXPECT_FALSE(scene.platform.window.MenuChecked("mnuCodeChange", static_cast<int>(from)));
      // Two checks are needed: the pointer is normal at the end, and the record proves it was busy
      // in between.
      EXPECT_FALSE(scene.platform.window.Busy());
      EXPECT_FALSE(scene.platform.record.CallsStartingWith("Window.SetBusyPointer(true)").empty());
    }
  }
}

TEST_F(CodeChangeTest, EmptyDocumentChangesCodeCheckAndFontOnly) {
  // No text is placed, so there is nothing to convert: the code, the check mark and the font name
  // still move, but the busy pointer must not appear.
  editor.state.DocumentModified = false;
  ChangeCode(editor, DocumentCode::Ks);
  EXPECT_EQ(editor.state.CurrentCode, DocumentCode::Ks);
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
  ChangeCode(editor, DocumentCode::ShiftKs);
  EXPECT_EQ(DocumentText(), ShiftKsThree);
  EXPECT_EQ(CheckMarks(), (std::vector<bool>{true, false, false}));
  // SetDocument clears the record after filling the box, so an empty list here means that
  // ChangeCode itself touched neither font nor text.
  EXPECT_TRUE(platform.record.CallsStartingWith("TextBox.SetFont").empty());
  EXPECT_TRUE(platform.record.CallsStartingWith("TextBox.SetText").empty());
}

TEST_F(CodeChangeTest, CodeWithoutAFontShowsTheOtherFont) {
  // An empty name counts as no font; the third entry of FontNames is then shown. The text is
  // converted all the same.
  editor.state.FontNames[DocumentCode::Ks] = "";
  SetDocument(ShiftKsOne);
  ChangeCode(editor, DocumentCode::Ks);
  EXPECT_EQ(platform.textBox.CurrentFont().name, "Other Font");
  EXPECT_EQ(DocumentText(), KsOne);
}

TEST_F(CodeChangeTest, IsoWithoutShiftSectionLosesOnlyItsFirstDesignatorLine) {
  editor.state.CurrentCode = DocumentCode::Iso2022Kr;
  // There is no shift out byte, so the text has no Hangul section. The first designator line goes
  // even though it stands after the a, and the second stays as ordinary text.
  SetDocument("a" + IsoDesignatorLine + "b" + IsoDesignatorLine);
  ChangeCode(editor, DocumentCode::ShiftKs);
  EXPECT_EQ(DocumentText(), "ab" + IsoDesignatorLine);
}

TEST_F(CodeChangeTest, ShiftKsToKsAndBackGivesTheSameText) {
  SetDocument(ShiftKsThree + "\r\nabc " + ShiftKsOne);
  ChangeCode(editor, DocumentCode::Ks);
  // Converts from the code that the first call left in the state, so this also fails if the first
  // call did not store KS.
  ChangeCode(editor, DocumentCode::ShiftKs);
  EXPECT_EQ(DocumentText(), ShiftKsThree + "\r\nabc " + ShiftKsOne);
}

// A refused conversion: the message, then the code, its check mark, the text and the font as
// they were, and the program goes on.
TEST_F(CodeChangeTest, RefusedConversionRestoresCodeCheckTextAndFont) {
  // Each row gives a text that cannot be converted, and the state before is also the state
  // expected after. With capacity 8 the Shift-KS text of 5 bytes fits, but its 13-byte iso-2022-kr
  // form does not. In the last row the shifted section holds 30 and then a line end, so the second
  // byte of the pair is lacking.
  const struct {
    const char* name;
    DocumentCode oldCode;
    DocumentCode newCode;
    Text text;
    std::size_t capacity;
    std::string message;
    std::string oldFont;
  } cases[] = {
      {"Result too large for the text box", DocumentCode::ShiftKs, DocumentCode::Iso2022Kr, ShiftKsOne + "abc", 8,
       "文章が長すぎて変換できません。", "Shift-KS Font"},  // as iso-2022-kr: 6 + 4 + 3 bytes
      // Bytes that are not in the old code: Japanese Shift-JIS lead F1 in a Shift-KS document,
      // a KS pair broken by a line end, UTF-8 read as KS Code.
      {"Japanese lead byte F1 from Shift-KS", DocumentCode::ShiftKs, DocumentCode::Ks, "\xF1\x40", TextBoxCapacity,
       "文章に元の文字コードにないバイトがあるため、変換しませんでした。", "Shift-KS Font"},
      {"Broken KS pair to Shift-KS", DocumentCode::Ks, DocumentCode::ShiftKs, "\xB0\xA1\xB0\r\n", TextBoxCapacity,
       "文章に元の文字コードにないバイトがあるため、変換しませんでした。", "KS Font"},
      {"Broken KS pair from ISO-2022-KR", DocumentCode::Iso2022Kr, DocumentCode::ShiftKs,
       IsoDesignatorLine + "\x0E\x30\r\n", TextBoxCapacity,
       "文章に元の文字コードにないバイトがあるため、変換しませんでした。", "Other Font"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.editor.state.FontNames = {"Shift-KS Font", "KS Font", "Other Font"};
    scene.editor.state.CurrentCode = c.oldCode;
    scene.platform.textBox.SetCapacity(c.capacity);
    scene.platform.textBox.SetText(c.text);
    // A bare Scene does not run the fixture's SetUp, so the font and the check mark that must come
    // back are set by hand.
    scene.platform.textBox.SetFont(FontAttributes{.name = c.oldFont});
    scene.platform.window.SetMenuChecked("mnuCodeChange", static_cast<int>(c.oldCode), true);
    ChangeCode(scene.editor, c.newCode);
    // Stops this test on a wrong count, because the next lines index the first message.
    ASSERT_EQ(scene.platform.messageBox.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(scene.platform.messageBox.Shown()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(scene.platform.messageBox.Shown()[0].title, "Tavelnor");
    EXPECT_EQ(scene.editor.state.CurrentCode, c.oldCode);
    for (const DocumentCode item : AllDocumentCodes) {
      // All three items are looked at, which catches a mark left on the new code as well as one
      // lost from the old.
      EXPECT_EQ(scene.platform.window.MenuChecked("mnuCodeChange", static_cast<int>(item)),
                item == c.oldCode);
    }
    EXPECT_EQ(scene.platform.textBox.Bytes(), c.text);
    EXPECT_EQ(scene.platform.textBox.CurrentFont().name, c.oldFont);
    EXPECT_FALSE(scene.platform.window.Busy());
    // Separates a refusal from an unexpected error: here the program must carry on.
    EXPECT_FALSE(scene.platform.process.Ended());
  }
}

TEST_F(CodeChangeTest, AnUnforeseenErrorStillEndsTheProgramNamingCodeChange) {
  SetDocument(ShiftKsOne);
  // Makes placing the converted text fail with error 6, a number that must reappear in the message
  // after the name of the command.
  platform.textBox.failSetTextWith = 6;
  platform.dialogs.QueueFileCancel();  // the offer to save the text on the way out
  // The end of the program reaches the test as an exception, so the message and the pointer can
  // still be examined afterwards.
  EXPECT_THROW(ChangeCode(editor, DocumentCode::Ks), ProgramEnded);
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages()[0].find("→「Code Change 6」"), std::string::npos) << Messages()[0];
  EXPECT_FALSE(platform.window.Busy());
}

// The box holds what Open takes back: a 30000-byte KS text whose iso-2022-kr form would need
// 50006 bytes (a shift out and in around every character) stays as it is, and the user is told.
TEST_F(CodeChangeTest, AResultPastTheLimitOfOpenIsRefused) {
  // Each round adds 3 bytes, so the loop stops at exactly 30000 after 10000 rounds. In iso-2022-kr
  // each round takes 5 bytes, shift out, two bytes, shift in and the a, which with the 6-byte
  // designator line makes 50006.
  Text spacedHangul;
  while (spacedHangul.size() < 30000) spacedHangul += KsThree.substr(0, 2) + "a";
  editor.state.CurrentCode = DocumentCode::Ks;
  SetDocument(spacedHangul);
  ChangeCode(editor, DocumentCode::Iso2022Kr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"文章が長すぎて変換できません。"});
  EXPECT_EQ(editor.state.CurrentCode, DocumentCode::Ks);
  EXPECT_EQ(DocumentText(), spacedHangul);
}

}  // namespace
}  // namespace tavelnor
