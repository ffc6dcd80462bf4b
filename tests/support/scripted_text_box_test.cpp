// The scripted text box stands in for the real one in every command test, so its units, its
// selection and its capacity must behave as the real box's contract says.
#include <gtest/gtest.h>

#include "core/messages/error_kinds.h"
#include "tests/support/error_number_of.h"
#include "tests/support/scripted_platform.h"

namespace tavelnor::scripted {
namespace {

class ScriptedTextBoxTest : public ::testing::Test {
 protected:
  CallRecord record;
  ScriptedTextBox box{record};
};

TEST_F(ScriptedTextBoxTest, UnitsFollowTheCharacterView) {
  box.SetText("a\x88\xA1" "b\x81");  // a, one double-byte character, b, a lone lead at the end
  EXPECT_EQ(box.LengthInUnits(), 4u);
  box.SetSelectionStart(1);
  box.SetSelectionLength(2);
  EXPECT_EQ(box.SelectedText(), "\x88\xA1" "b");
}

TEST_F(ScriptedTextBoxTest, ReplaceSelectionPutsTheCaretAfterTheInsertedText) {
  box.SetText("abcd");
  box.Select(1, 2);
  box.ReplaceSelection("\x88\xA1\x88\xA2");
  EXPECT_EQ(box.Bytes(), "a\x88\xA1\x88\xA2" "d");
  EXPECT_EQ(box.SelectionStart(), 3u);
  EXPECT_EQ(box.SelectionLength(), 0u);
  box.ReplaceSelection("x");
  EXPECT_EQ(box.Bytes(), "a\x88\xA1\x88\xA2xd");
}

TEST_F(ScriptedTextBoxTest, SelectionIsClampedToTheText) {
  box.SetText("ab");
  box.SetSelectionStart(5);
  EXPECT_EQ(box.SelectionStart(), 2u);
  box.SetSelectionStart(1);
  box.SetSelectionLength(9);
  EXPECT_EQ(box.SelectionLength(), 1u);
}

TEST_F(ScriptedTextBoxTest, DeleteKeyRemovesTheSelectionOrOneWholeCharacter) {
  box.SetText("a\x88\xA1" "b");
  box.Select(1, 0);
  box.PressDeleteKey();
  EXPECT_EQ(box.Bytes(), "ab");
  box.Select(0, 2);
  box.PressDeleteKey();
  EXPECT_EQ(box.Bytes(), "");
  box.PressDeleteKey();
  EXPECT_EQ(box.Bytes(), "");
}

TEST_F(ScriptedTextBoxTest, PlacementPastTheCapacityFailsWithOutOfMemoryAndChangesNothing) {
  box.SetCapacity(4);
  box.SetText("abcd");
  box.Select(4, 0);
  EXPECT_EQ(ErrorNumberOf([&] { box.ReplaceSelection("e"); }), ErrOutOfMemory);
  EXPECT_THROW(box.SetText("abcde"), TavelnorError);
  EXPECT_EQ(box.Bytes(), "abcd");
  box.Select(0, 1);
  box.ReplaceSelection("x");
  EXPECT_EQ(box.Bytes(), "xbcd");
}

}  // namespace
}  // namespace tavelnor::scripted
