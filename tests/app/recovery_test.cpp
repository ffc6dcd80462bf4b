/*
 * Checks when the running document's recovery copy is kept or dropped, and what happens to the
 * copies that earlier runs left. Both tests call the real functions on the fixture's editor, whose
 * scripted platform holds the current copy in recovery.kept and the earlier ones in recovery.left.
 * Answers are queued before the offer is made, because it takes them while it runs.
 */
#include "app/recovery.h"

#include <gtest/gtest.h>

#include "tests/app/app_fixture.h"

namespace tavelnor {
namespace {

using RecoveryTest = AppTest;

TEST_F(RecoveryTest, ACopyIsKeptWhileTheDocumentHoldsUnsavedChanges) {
  // A named document goes by its modified flag, an untitled one by its text: "typed" is kept with
  // the flag clear, and an empty text is not kept even with the flag set.
  const struct Case {
    const char* name;
    std::string document;
    bool modified;
    Text text;
    bool kept;
  } cases[] = {
      {"named, changed", "/home/kim/mail.txt", true, "typed", true},
      {"named, unchanged", "/home/kim/mail.txt", false, "typed", false},
      {"untitled with text", "", false, "typed", true},
      {"untitled, empty", "", true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier copy is there at the start of each case, so a missing one afterwards proves
    // removal and a matching one proves replacement.
    platform.recovery.kept = RecoveryCopy{.document = "earlier", .bytes = "earlier"};
    editor.state.CurrentFileName = c.document;
    editor.state.DocumentModified = c.modified;
    platform.textBox.SetText(c.text);
    KeepRecoveryCopy(editor);
    ASSERT_EQ(platform.recovery.kept.has_value(), c.kept);
    if (c.kept) {
      EXPECT_EQ(platform.recovery.kept->document, c.document);
      EXPECT_EQ(platform.recovery.kept->bytes, c.text);
    }
  }
}

// Each copy is offered once, with its document's name: Yes restores it as a new untitled,
// changed document, No discards it, Cancel leaves it for the next start.
TEST_F(RecoveryTest, LeftCopiesAreOfferedOnceEach) {
  const Text bytes("\x94\x70\r\n", 4);
  platform.recovery.left = {
      {.file = "/state/run-1.recovery", .document = "/home/kim/mail.txt", .bytes = bytes},
      {.file = "/state/mail.txt.tavelnor-7", .document = "", .bytes = "x", .ofCutShortSave = true},
      {.file = "/state/run-2.recovery", .document = "", .bytes = "y"},
  };
  editor.state.CurrentFileName = "/home/kim/other.txt";
  // Answers go to the copies in list order: run-1 is restored, mail.txt.tavelnor-7 stays and run-2
  // is discarded.
  platform.messageBox.QueueAnswer(MessageAnswer::Yes);
  platform.messageBox.QueueAnswer(MessageAnswer::Cancel);
  platform.messageBox.QueueAnswer(MessageAnswer::No);
  OfferLeftRecoveryCopies(editor);

  const std::vector<std::string> texts = platform.messageBox.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0],
            "前回、正常に終了しなかったときの「/home/kim/mail.txt」の文章が残っています。\r\n"
            "（/state/run-1.recovery）\r\n\r\n新しい無題の文書に復元しますか？\r\n\r\n"
            "「はい」で復元し、「いいえ」で破棄します。「キャンセル」ではそのまま残し、次の起動時に"
            "また尋ねます。");
  EXPECT_TRUE(texts[1].starts_with("前回、保存の途中で終了したときの「(無題)」"));
  EXPECT_EQ(platform.messageBox.Shown()[0].buttons, MessageButtons::YesNoCancel);

  EXPECT_EQ(platform.textBox.Bytes(), bytes);
  EXPECT_EQ(editor.state.CurrentFileName, "");
  EXPECT_TRUE(editor.state.DocumentModified);
  // The restored text becomes this run's own copy at once, since its entry leaves the list of left
  // ones.
  ASSERT_TRUE(platform.recovery.kept.has_value());
  EXPECT_EQ(platform.recovery.kept->bytes, bytes);
  ASSERT_EQ(platform.recovery.left.size(), 1u);
  EXPECT_EQ(platform.recovery.left[0].file, "/state/mail.txt.tavelnor-7");
}

}  // namespace
}  // namespace tavelnor
