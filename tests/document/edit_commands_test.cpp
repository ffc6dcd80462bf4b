/*
 * Runs the edit commands against a scripted text box, clipboard and window, and checks the
 * document's bytes, the modified flag and the calls recorded. The flag does not follow every
 * change: cutting and undoing set it, while deleting and quoting leave it as it was. Quoting is
 * also compared with a slow, literal loop on random texts.
 */
#include <gtest/gtest.h>

#include <random>

#include "document/code_change_command.h"
#include "document/edit_commands.h"
#include "document/paste.h"
#include "document/quote_marks.h"
#include "tests/document/editor_test.h"

namespace tavelnor {
namespace {

using EditCommandsTest = EditorTest;

TEST_F(EditCommandsTest, CopyAndCutWithNothingSelectedKeepTheClipboard) {
  SetDocument("abc", "/docs/a.txt");
  platform.clipboard.contents = "earlier";
  Copy(editor);
  Cut(editor);
  EXPECT_EQ(platform.clipboard.contents, "earlier");
  EXPECT_EQ(DocumentText(), "abc");
  EXPECT_FALSE(editor.state.DocumentModified);
}

TEST_F(EditCommandsTest, CopyPutsTheSelectedBytesUnconverted) {
  SetDocument("a" + KsOne + "b");
  platform.textBox.Select(1, 2);  // KS bytes are two units in the character view
  Copy(editor);
  EXPECT_EQ(platform.clipboard.contents, KsOne);
  EXPECT_EQ(DocumentText(), "a" + KsOne + "b");
  EXPECT_FALSE(editor.state.DocumentModified);
}

TEST_F(EditCommandsTest, CutMovesTheSelectionToTheClipboardAndMarksTheDocument) {
  SetDocument("x" + ShiftKsOne + "yz", "/docs/a.txt");
  // Selection counts characters, so a length of 2 covers the two-byte 88 9F and "y", three bytes
  // in all. In the copy test above, KS bytes counted singly.
  platform.textBox.Select(1, 2);
  Cut(editor);
  EXPECT_EQ(platform.clipboard.contents, ShiftKsOne + "y");
  EXPECT_EQ(DocumentText(), "xz");
  EXPECT_TRUE(editor.state.DocumentModified);
  // The clipboard must be cleared before the new text is set, and each happens once.
  EXPECT_EQ(platform.record.CallsStartingWith("Clipboard."),
            (std::vector<std::string>{"Clipboard.Clear", "Clipboard.SetText"}));
}

TEST_F(EditCommandsTest, DeleteRemovesTheCharacterAfterTheCaretAndLeavesTheFlag) {
  SetDocument("a" + ShiftKsOne + "b", "/docs/a.txt");
  platform.textBox.Select(1, 0);
  Delete(editor);
  EXPECT_EQ(DocumentText(), "ab");
  EXPECT_FALSE(editor.state.DocumentModified);
}

TEST_F(EditCommandsTest, SelectAllCountsADoubleByteCharacterAsOne) {
  SetDocument("0123456789" + ShiftKsThree + ShiftKsOne + ShiftKsOne);
  SelectAll(editor);
  EXPECT_EQ(platform.textBox.SelectionStart(), 0u);
  // Ten digits and five syllables give 15, although the text has 20 bytes.
  EXPECT_EQ(platform.textBox.SelectionLength(), 15u);
}

TEST_F(EditCommandsTest, UndoTakesBackTheLastEditAndMarksTheDocument) {
  SetDocument("abc", "/docs/a.txt");
  platform.textBox.Select(1, 1);
  platform.clipboard.contents = KsOne;
  Paste(editor);
  ASSERT_EQ(DocumentText(), "a" + ShiftKsOne + "c");
  // Paste's own effect on the flag is wiped, so a set flag below can come from Undo alone.
  editor.state.DocumentModified = false;
  Undo(editor);
  EXPECT_EQ(DocumentText(), "abc");
  EXPECT_TRUE(editor.state.DocumentModified);
}

TEST_F(EditCommandsTest, NoUndoBringsBackTextOfTheCodeBeforeACodeChange) {
  for (const Text& kept : {Text("x"), Text()}) {
    SCOPED_TRACE(kept.empty() ? "emptied document" : "document with text");
    editor.state.CurrentCode = DocumentCode::ShiftKs;
    SetDocument("");
    platform.clipboard.contents = KsThree;
    Paste(editor);  // typed or pasted, the same kind of edit
    // Three characters cover the six bytes the paste left in Shift-KS.
    platform.textBox.Select(0, 3);
    Cut(editor);
    platform.textBox.ReplaceSelection(kept);
    ChangeCode(editor, DocumentCode::Ks);
    const Text changed = DocumentText();
    EXPECT_EQ(changed, kept);
    // Paste, cut and replacement were three edits, so three undos would reach the oldest of them
    // if they had survived the code change. Bytes restored from before it would be Shift-KS in a
    // document now marked KS.
    for (int i = 0; i < 3; ++i) {
      Undo(editor);
      EXPECT_EQ(DocumentText(), changed);
    }
    EXPECT_EQ(editor.state.CurrentCode, DocumentCode::Ks);
  }
}

TEST_F(EditCommandsTest, InsertQuoteMarksPrefixesEveryLine) {
  const struct {
    const char* name;
    Text text;
    Text quoted;
  } cases[] = {
      {"one line", "abc", "> abc"},
      {"two lines", "abc\r\ndef", "> abc\r\n> def"},
      {"ends in a line break", "abc\r\n", "> abc\r\n> "},
      {"empty line", "a\r\n\r\nb", "> a\r\n> \r\n> b"},
      {"lone LF and lone CR", "a\nb\rc\r\r\nd", "> a\nb\rc\r\r\n> d"},
      {"ISO-2022-KR designator line", IsoDesignatorLine + "\x0E\x30\x21", "> " + IsoDesignatorLine +
                                                                              "> \x0E\x30\x21"},
      {"quoted twice", "> a\r\n> b", "> > a\r\n> > b"},
  };
  // The prefix goes at the start and after each CR LF pair. In "a\nb\rc\r\r\nd" the lone LF and
  // CRs do not count, but the last CR with its LF does, so "> " comes before "d".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetDocument(c.text, "/docs/a.txt");
    InsertQuoteMarks(editor);
    EXPECT_EQ(DocumentText(), c.quoted);
    EXPECT_FALSE(editor.state.DocumentModified);
    EXPECT_TRUE(BusyPointerShownAndReset());
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(EditCommandsTest, InsertQuoteMarksOnAnEmptyDocumentDoesNothing) {
  SetDocument("");
  InsertQuoteMarks(editor);
  EXPECT_EQ(DocumentText(), "");
  EXPECT_TRUE(Messages().empty());
  // No pointer call means the command gives up before it starts work.
  EXPECT_TRUE(platform.record.CallsStartingWith("Window.SetBusyPointer").empty());
}

TEST_F(EditCommandsTest, InsertQuoteMarksPastTheCapacityKeepsTheTextAndSaysTooLong) {
  platform.textBox.SetCapacity(8);
  SetDocument("a\r\nb\r\nc");  // 7 bytes; quoted 13
  InsertQuoteMarks(editor);
  EXPECT_EQ(DocumentText(), "a\r\nb\r\nc");
  ASSERT_EQ(Messages(), std::vector<std::string>{"文章が長すぎます"});
  EXPECT_EQ(platform.messageBox.Shown()[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(platform.messageBox.Shown()[0].title, "Tavelnor");
  EXPECT_FALSE(platform.window.Busy());
}

// The quoting loop exactly as the command is defined: search the rest for CR LF, move it over
// up to and including the CR LF, then the prefix.
Text QuoteByTheDefiningLoop(const Text& text) {
  Text rest = "> " + text;
  Text result;
  for (std::size_t found = rest.find("\r\n"); found != Text::npos; found = rest.find("\r\n")) {
    // For "a\r\nb", rest starts as "> a\r\nb"; the pass moves "> a\r\n" and adds "> ", leaving
    // "b", so the result is "> a\r\n> b".
    result += rest.substr(0, found + 2) + "> ";
    rest.erase(0, found + 2);
  }
  return result + rest;
}

TEST(QuoteEveryLine, MatchesTheDefiningLoopOnRandomTexts) {
  const unsigned seed = 20240917;
  std::mt19937 random(seed);
  // '\r' and '\x0D' are the same byte, so CR is drawn twice as often as each of the others, which
  // helps CR LF and CR CR LF turn up in texts of at most 23 bytes.
  const char alphabet[] = {'\r', '\n', '>', ' ', 'a', '\x88', '\x0D'};
  for (int round = 0; round < 2000; ++round) {
    Text text;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) text += alphabet[random() % sizeof alphabet];
    ASSERT_EQ(QuoteEveryLine(text), QuoteByTheDefiningLoop(text)) << "seed " << seed
                                                                  << " round " << round;
  }
}

}  // namespace
}  // namespace tavelnor
