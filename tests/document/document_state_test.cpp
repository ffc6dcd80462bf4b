/*
 * Checks when ConfirmSave asks about unsaved text, what each answer leads to, and how NewDocument
 * acts on the result. ConfirmSave returns Proceed or Cancel; NewDocument empties the document on
 * Proceed and leaves it alone on Cancel. Answers for the message box and the file dialog are
 * queued before the call, and the scripted files then show whether anything was written.
 */
#include <gtest/gtest.h>

#include <optional>

#include "document/document_state.h"
#include "tests/document/editor_test.h"

namespace tavelnor {
namespace {

using DocumentStateTest = EditorTest;

TEST_F(DocumentStateTest, ConfirmSaveAsksOnlyWhenTextCouldBeLost) {
  // The rule differs by name. An untitled document is asked about when it holds text, even with
  // the flag clear; a named one when the flag is set, even if it is now empty. A row without a
  // question expects no message box.
  const struct {
    const char* name;
    std::string fileName;
    bool modified;
    Text text;
    std::optional<std::string> question;
  } cases[] = {
      {.name = "untitled and empty",
       .fileName = "",
       .modified = true,
       .text = "",
       .question = std::nullopt},
      {.name = "untitled with unchanged text",
       .fileName = "",
       .modified = false,
       .text = "abc",
       .question = "(無題)は更新されています。保存しますか？"},
      {.name = "named and unchanged",
       .fileName = "/docs/Mail.txt",
       .modified = false,
       .text = "abc",
       .question = std::nullopt},
      {.name = "named and changed, path kept in capitals",
       .fileName = "/DOCS/Mail.TXT",
       .modified = true,
       .text = "abc",
       .question = "/DOCS/Mail.TXTは更新されています。保存しますか？"},
      {.name = "named, changed and empty",
       .fileName = "/docs/a.txt",
       .modified = true,
       .text = "",
       .question = "/docs/a.txtは更新されています。保存しますか？"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.platform.textBox.SetText(c.text);
    scene.editor.state.CurrentFileName = c.fileName;
    scene.editor.state.DocumentModified = c.modified;
    // An answer is queued just for the rows that ask. No means go on without saving, so both kinds
    // of row expect Proceed.
    if (c.question) scene.platform.messageBox.QueueAnswer(MessageAnswer::No);

    EXPECT_EQ(ConfirmSave(scene.editor), SaveAnswer::Proceed);
    if (!c.question) {
      EXPECT_TRUE(scene.platform.messageBox.Shown().empty());
      continue;
    }
    ASSERT_EQ(scene.platform.messageBox.Shown().size(), 1u);
    const MessageRequest& asked = scene.platform.messageBox.Shown()[0];
    // The question shows the path as stored, capitals included, whereas the window caption shows
    // it in small letters.
    EXPECT_EQ(asked.text, *c.question);
    EXPECT_EQ(asked.icon, MessageIcon::Exclamation);
    EXPECT_EQ(asked.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(asked.defaultButton, MessageAnswer::Yes);
    EXPECT_EQ(asked.title, "Tavelnor");
  }
}

TEST_F(DocumentStateTest, ConfirmSaveYesAlwaysGoesThroughTheSaveDialog) {
  SetDocument("abc", "/docs/mail.txt", true);
  platform.messageBox.QueueAnswer(MessageAnswer::Yes);
  // The document already has a name, yet the dialog's choice decides where it goes: the text lands
  // in Other.txt, the old path is not written, and the document takes the new name.
  platform.dialogs.QueueFile("/docs/Other.txt");
  EXPECT_EQ(ConfirmSave(editor), SaveAnswer::Proceed);
  EXPECT_EQ(platform.files.files.at("/docs/Other.txt"), "abc");
  EXPECT_FALSE(platform.files.files.contains("/docs/mail.txt"));
  EXPECT_EQ(editor.state.CurrentFileName, "/docs/Other.txt");
}

TEST_F(DocumentStateTest, ConfirmSaveYesThenCancelledDialogCancels) {
  SetDocument("abc", "/docs/mail.txt", true);
  platform.messageBox.QueueAnswer(MessageAnswer::Yes);
  platform.dialogs.QueueFileCancel();
  // Cancelling the dialog after Yes must count as Cancel; if it gave Proceed, the caller would go
  // on to discard text that was never saved. The flag stays set for the same reason.
  EXPECT_EQ(ConfirmSave(editor), SaveAnswer::Cancel);
  EXPECT_TRUE(platform.files.files.empty());
  EXPECT_TRUE(editor.state.DocumentModified);
}

TEST_F(DocumentStateTest, NewAnsweredCancelChangesNothing) {
  SetDocument("abc", "/docs/mail.txt", true);
  platform.window.SetCaption("Tavelnor - [/docs/mail.txt]");
  platform.messageBox.QueueAnswer(MessageAnswer::Cancel);
  NewDocument(editor);
  EXPECT_EQ(DocumentText(), "abc");
  EXPECT_EQ(editor.state.CurrentFileName, "/docs/mail.txt");
  EXPECT_TRUE(editor.state.DocumentModified);
  EXPECT_EQ(Caption(), "Tavelnor - [/docs/mail.txt]");
}

TEST_F(DocumentStateTest, NewAnsweredNoEmptiesTheDocumentAndKeepsTheCode) {
  SetDocument("abc", "/docs/mail.txt", true);
  // A code other than the starting one, so that a reset by NewDocument would show.
  editor.state.CurrentCode = DocumentCode::Ks;
  editor.state.ConversionMode = SpecialConversion::None;
  platform.messageBox.QueueAnswer(MessageAnswer::No);
  NewDocument(editor);
  EXPECT_EQ(DocumentText(), "");
  EXPECT_EQ(editor.state.CurrentFileName, "");
  EXPECT_FALSE(editor.state.DocumentModified);
  EXPECT_EQ(Caption(), "Tavelnor - (無題)");
  EXPECT_EQ(editor.state.CurrentCode, DocumentCode::Ks);
  // No discards the text: nothing reaches a file.
  EXPECT_TRUE(platform.files.files.empty());
}

TEST_F(DocumentStateTest, NewAfterTypingAndDeletingEverythingAsksNothing) {
  // The flag is set, but an untitled document without text has nothing to lose, so no answer is
  // queued and none may be needed.
  SetDocument("", "", true);
  NewDocument(editor);
  EXPECT_TRUE(platform.messageBox.Shown().empty());
  EXPECT_EQ(Caption(), "Tavelnor - (無題)");
}

}  // namespace
}  // namespace tavelnor
