/*
 * Drives opening a file and inserting one at the cursor through scripted dialogs, files and
 * message boxes. Both commands take a path from the dialog, read the file, recognise its code,
 * convert it to the document's code and place it in the text box; opening first asks about unsaved
 * changes and afterwards takes over name and caption, while inserting keeps the name. Answers must
 * be queued before a command runs, since the command asks for them as it goes. Failures the loader
 * foresees end in a message box, others end the program.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <optional>

#include "document/open_file.h"
#include "tests/document/editor_test.h"

namespace tavelnor {
namespace {

class OpenFileTest : public EditorTest {
 protected:
  // A named, unchanged document with a caret after its first character.
  void SetUp() override {
    SetDocument("old text", "/docs/Previous.txt");
    platform.window.SetCaption("Tavelnor - [/docs/previous.txt]");
    platform.textBox.Select(1, 0);
  }
};

// Open and Insert at cursor of a file whose load fails, on a named, unchanged document.
TEST_F(OpenFileTest, FailedLoadsReportByKindAndLeaveTheDocumentAsTheKindSays) {
  const std::string untitled = "Tavelnor - (無題)";
  const std::string before = "Tavelnor - [/docs/previous.txt]";
  // Failures differ in how much of the document they leave. A bad code or too long a text found
  // while opening leaves an empty untitled document; the same while inserting leaves text, name
  // and caption alone. A missing file keeps text and caption but empties the name. A file over
  // 32000 bytes changes nothing.
  const struct {
    const char* name;
    std::optional<Text> content;  // none: no such file
    // Raised by the read itself; out of string space is reported in the same words as a text over
    // the box's capacity.
    std::optional<int> readError;
    DocumentCode currentCode;
    // Set to 9 bytes, it refuses a ten-byte file when opened, but also a two-byte file inserted
    // into the eight bytes of "old text", since the total counts.
    std::size_t capacity;
    bool insert;
    std::string message;
    // The size refusal carries the program's name as its title, the other failures エラー.
    std::string title;
    Text textAfter;
    std::string nameAfter;
    std::string captionAfter;
    bool modifiedAfter;
  } cases[] = {
      {.name = "Shift-KS that cannot be KS, opened",
       .content = Text("\xF1\x40"),
       .readError = {},
       .currentCode = DocumentCode::Ks,
       .capacity = TextBoxCapacity,
       .insert = false,
       .message = "Shift-JIS の日本語文章が混ざってませんか？ 日本語は扱えません。",
       .title = "エラー",
       .textAfter = "",
       .nameAfter = "",
       .captionAfter = untitled,
       .modifiedAfter = false},
      {.name = "malformed KS, inserted",
       .content = Text("\xB0\r\n"),
       .readError = {},
       .currentCode = DocumentCode::ShiftKs,
       .capacity = TextBoxCapacity,
       .insert = true,
       .message = "Shift-JIS の日本語文章が混ざってませんか？ 日本語は扱えません。",
       .title = "エラー",
       .textAfter = "old text",
       .nameAfter = "/docs/Previous.txt",
       .captionAfter = before,
       .modifiedAfter = false},
      {.name = "too long for the text box, opened",
       .content = Text("0123456789"),
       .readError = {},
       .currentCode = DocumentCode::ShiftKs,
       .capacity = 9,
       .insert = false,
       .message = "文章が長すぎます",
       .title = "エラー",
       .textAfter = "",
       .nameAfter = "",
       .captionAfter = untitled,
       .modifiedAfter = false},
      {.name = "too long for the text box, inserted",
       .content = Text("01"),
       .readError = {},
       .currentCode = DocumentCode::ShiftKs,
       .capacity = 9,
       .insert = true,
       .message = "文章が長すぎます",
       .title = "エラー",
       .textAfter = "old text",
       .nameAfter = "/docs/Previous.txt",
       .captionAfter = before,
       .modifiedAfter = false},
      {.name = "out of string space, opened",
       .content = Text("abc"),
       .readError = ErrOutOfStringSpace,
       .currentCode = DocumentCode::ShiftKs,
       .capacity = TextBoxCapacity,
       .insert = false,
       .message = "文章が長すぎます",
       .title = "エラー",
       .textAfter = "",
       .nameAfter = "",
       .captionAfter = untitled,
       .modifiedAfter = false},
      {.name = "no such file",
       .content = std::nullopt,
       .readError = {},
       .currentCode = DocumentCode::ShiftKs,
       .capacity = TextBoxCapacity,
       .insert = false,
       .message = "指定された文書ファイルがありません",
       .title = "エラー",
       .textAfter = "old text",
       .nameAfter = "",
       .captionAfter = before,
       .modifiedAfter = false},
      {.name = "over 32000 bytes",
       .content = Text(32001, 'a'),
       .readError = {},
       .currentCode = DocumentCode::ShiftKs,
       .capacity = TextBoxCapacity,
       .insert = false,
       .message = "ファイルサイズが大きすぎて扱えません。",
       .title = "Tavelnor",
       .textAfter = "old text",
       .nameAfter = "/docs/Previous.txt",
       .captionAfter = before,
       .modifiedAfter = false},
      {.name = "over 32000 bytes with an end-of-file mark",
       .content = Text(32000, 'a') + "\x1A",
       .readError = {},
       .currentCode = DocumentCode::ShiftKs,
       .capacity = TextBoxCapacity,
       .insert = false,
       .message = "ファイルサイズが大きすぎて扱えません。",
       .title = "Tavelnor",
       .textAfter = "old text",
       .nameAfter = "/docs/Previous.txt",
       .captionAfter = before,
       .modifiedAfter = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh platform per row: a failed open can empty the text and the name, and messages pile
    // up, so rows sharing one would affect each other.
    Scene scene;
    scene.platform.textBox.SetText("old text");
    scene.platform.textBox.Select(1, 0);
    scene.platform.textBox.SetCapacity(c.capacity);
    scene.platform.window.SetCaption(before);
    scene.editor.state.CurrentFileName = "/docs/Previous.txt";
    scene.editor.state.CurrentCode = c.currentCode;
    // Without content the path stays unregistered, although the dialog still returns it; that is
    // how a missing file is played.
    if (c.content) scene.platform.files.files["/in/File.txt"] = *c.content;
    if (c.readError) scene.platform.files.failingReads["/in/File.txt"] = *c.readError;

    scene.platform.dialogs.QueueFile("/in/File.txt");
    (c.insert ? InsertFileAtCursor : OpenFile)(scene.editor);

    ASSERT_EQ(scene.platform.messageBox.Shown().size(), 1u);
    const MessageRequest& shown = scene.platform.messageBox.Shown()[0];
    EXPECT_EQ(shown.text, c.message);
    EXPECT_EQ(shown.title, c.title);
    EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    EXPECT_EQ(scene.platform.textBox.Bytes(), c.textAfter);
    EXPECT_EQ(scene.editor.state.CurrentFileName, c.nameAfter);
    EXPECT_EQ(scene.platform.window.CurrentCaption(), c.captionAfter);
    EXPECT_EQ(scene.editor.state.DocumentModified, c.modifiedAfter);
    EXPECT_FALSE(scene.platform.window.Busy());
    EXPECT_FALSE(scene.platform.process.Ended());
  }
}

TEST_F(OpenFileTest, Utf8CharactersThatBecameQuestionMarksAreReportedAfterTheText) {
  editor.state.CurrentCode = DocumentCode::Ks;
  platform.files.files["/in/today.txt"] = "\xEA\xB0\x80\xF0\x9F\x98\x80\xC3\xA9";
  // 가, an emoji and é: nine bytes, of which the last two characters have no KS form.
  platform.dialogs.QueueFile("/in/today.txt");
  OpenFile(editor);
  EXPECT_EQ(DocumentText(), KsOne + "??");
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "変換できない文字が 2 文字あったので、「?」に置き換えました。"});
  const std::vector<std::string> calls = platform.record.Calls();
  const auto placed = std::find(calls.begin(), calls.end(), "TextBox.SetText");
  ASSERT_NE(placed, calls.end());
  // The search starts at the placed text, so a message shown before it would not satisfy the
  // check.
  EXPECT_NE(std::find_if(placed, calls.end(),
                         [](const std::string& call) { return call.starts_with("MessageBox"); }),
            calls.end());
  EXPECT_EQ(editor.state.CurrentFileName, "/in/today.txt");
  // Replacing characters on the way in does not count as an edit.
  EXPECT_FALSE(editor.state.DocumentModified);
}

// CP949, as Outlook writes KS Code: 똠 쌰 햏 뷁 are its own syllables, 가 and 한 KS ones.
TEST_F(OpenFileTest, Cp949SyllablesOutsideKsCodeBecomeQuestionMarksReportedAfterTheText) {
  editor.state.CurrentCode = DocumentCode::ShiftKs;
  platform.files.files["/in/cp949.txt"] = "\x8C\x63\x9B\x58 \xB0\xA1\xC1\x64\x94\xEE\xC7\xD1";
  platform.dialogs.QueueFile("/in/cp949.txt");
  OpenFile(editor);
  // Each unsupported two-byte syllable gives a single "?", so 똠쌰 and 햏뷁 leave two each and the
  // count is 4; 가 and 한 turn into 88 9F and 94 70.
  EXPECT_EQ(DocumentText(), "?? " + ShiftKsOne + "??\x94\x70");
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "変換できない文字が 4 文字あったので、「?」に置き換えました。"});
  EXPECT_FALSE(editor.state.DocumentModified);
}

TEST_F(OpenFileTest, FileOfExactly32000BytesLoads) {
  platform.files.files["/in/full.txt"] = Text(32000, 'a');
  // The limit is inclusive: 32000 bytes load, 32001 are refused above, even when the last is an
  // end-of-file mark that loading would have dropped. So the size is judged before the marks are
  // removed.
  LoadFile(editor, "/in/full.txt", false);
  EXPECT_EQ(DocumentText(), Text(32000, 'a'));
  EXPECT_EQ(editor.state.CurrentFileName, "/in/full.txt");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(OpenFileTest, UnforeseenLoadErrorEndsTheProgramNamingFileOpen) {
  platform.files.files["/in/File.txt"] = "abc";
  platform.files.failingReads["/in/File.txt"] = ErrInputPastEndOfFile;
  platform.dialogs.QueueFileCancel();  // the offer to save the text on the way out
  // Leaving the program shows up as a thrown ProgramEnded, so the checks after it still run.
  EXPECT_THROW(LoadFile(editor, "/in/File.txt", false), ProgramEnded);
  ASSERT_FALSE(Messages().empty());
  // The message names the place and the error number, here 62 for reading past the end.
  EXPECT_NE(Messages()[0].find("→「File Open 62」"), std::string::npos) << Messages()[0];
}

TEST_F(OpenFileTest, UnforeseenDialogErrorEndsTheProgramNamingMenuFileOpen) {
  platform.dialogs.QueueFileError(ErrInternal);
  platform.dialogs.QueueFileCancel();  // the offer to save the text on the way out
  EXPECT_THROW(InsertFileAtCursor(editor), ProgramEnded);
  ASSERT_FALSE(Messages().empty());
  // Insert at cursor reports the same place name as the menu's open command when the dialog itself
  // fails, and not the "File Open" of a failed load.
  EXPECT_NE(Messages()[0].find("→「menu File Open 51」"), std::string::npos) << Messages()[0];
}

TEST_F(OpenFileTest, EndOfFileMarksAreRemovedOnlyAtTheEnd) {
  // Trailing 1A bytes go, however many, but the one between "ab" and "c" stays. The literals are
  // split after \x1A because a hex escape would otherwise take in the "c" as another digit.
  const struct {
    const char* name;
    Text file;
    Text loaded;
  } cases[] = {
      {"two marks at the end", "ab\x1A" "c\r\n\x1A\x1A", "ab\x1A" "c\r\n"},
      {"no mark", "abc", "abc"},
      {"only marks", "\x1A\x1A\x1A", ""},
      {"empty file", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform.files.files["/in/file.txt"] = c.file;
    LoadFile(editor, "/in/file.txt", false);
    EXPECT_EQ(DocumentText(), c.loaded);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(editor.state.CurrentFileName, "/in/file.txt");
  }
}

TEST_F(OpenFileTest, OpenedFilesArriveInTheDocumentsCode) {
  const struct {
    const char* name;
    DocumentCode currentCode;
    Text file;
    // ISO-2022-KR carries KS bytes without the high bit, B0 A1 as 30 21, between 0E and 0F. The
    // designator in the middle of the file is dropped and a new one put first, and the missing
    // closing 0F is added at the end.
    Text arrives;
  } cases[] = {
      {.name = "KS Code into Shift-KS",
       .currentCode = DocumentCode::ShiftKs,
       .file = KsThree + "\r\n",
       .arrives = ShiftKsThree + "\r\n"},
      {.name = "ISO-2022-KR into Shift-KS",
       .currentCode = DocumentCode::ShiftKs,
       .file = IsoDesignatorLine + "\x0E\x30\x21\x0F" "A",
       .arrives = ShiftKsOne + "A"},
      {.name = "ISO-2022-KR into ISO-2022-KR gets a fresh designator line",
       .currentCode = DocumentCode::Iso2022Kr,
       .file = "ab\r\n" + IsoDesignatorLine + "\x0E\x30\x21",
       .arrives = IsoDesignatorLine + "ab\r\n\x0E\x30\x21\x0F"},
      {.name = "Shift-KS into KS Code",
       .currentCode = DocumentCode::Ks,
       .file = ShiftKsThree,
       .arrives = KsThree},
      // A file of today's programs: UTF-8 with LF lines; the lines stay LF.
      {.name = "UTF-8 into Shift-KS",
       .currentCode = DocumentCode::ShiftKs,
       .file = "\xEA\xB0\x80\n\xEB\x82\x98\n",
       .arrives = ShiftKsOne + "\n\x8A\x49\n"},
      {.name = "UTF-8 into ISO-2022-KR",
       .currentCode = DocumentCode::Iso2022Kr,
       .file = "\xEF\xBB\xBF\xEA\xB0\x80",
       .arrives = IsoDesignatorLine + "\x0E\x30\x21\x0F"},
      {.name = "UTF-8 into KS Code",
       .currentCode = DocumentCode::Ks,
       .file = "\xEA\xB0\x80\r\n",
       .arrives = KsOne + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The code changes per row while the document carries over; each load leaves it unmodified, so
    // the next open asks no question that would need an answer queued.
    editor.state.CurrentCode = c.currentCode;
    platform.files.files["/in/Mail.KS"] = c.file;
    platform.dialogs.QueueFile("/in/Mail.KS");
    OpenFile(editor);
    EXPECT_EQ(DocumentText(), c.arrives);
    EXPECT_EQ(editor.state.CurrentFileName, "/in/Mail.KS");
    EXPECT_EQ(Caption(), "Tavelnor - [/in/mail.ks]");
    EXPECT_FALSE(editor.state.DocumentModified);
    EXPECT_TRUE(BusyPointerShownAndReset());
  }
  // Looks at the first row's request; at() throws if no dialog was ever shown.
  const FileDialogRequest& request = platform.dialogs.FileRequests().at(0);
  EXPECT_EQ(request.kind, FileDialogKind::Open);
  EXPECT_EQ(request.filter,
            "すべてのﾌｧｲﾙ(*.*)|*.*|ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT)|*.TXT|関連ﾌｧｲﾙ(*.ks;*.kw;*iso)|*.ks;*.kw;*iso");
  EXPECT_TRUE(request.fileMustExist);
  EXPECT_TRUE(request.hideReadOnly);
  EXPECT_FALSE(request.overwritePrompt);
}

TEST_F(OpenFileTest, OpenOnAChangedDocumentAnsweredCancelShowsNoDialog) {
  editor.state.DocumentModified = true;
  // Cancel stops the command before the file dialog, so nothing needs to be queued for it.
  platform.messageBox.QueueAnswer(MessageAnswer::Cancel);
  OpenFile(editor);
  EXPECT_TRUE(platform.dialogs.FileRequests().empty());
  EXPECT_EQ(DocumentText(), "old text");
}

TEST_F(OpenFileTest, OpenWhoseSaveDialogIsCancelledIsCancelled) {
  editor.state.DocumentModified = true;
  // Yes leads to a save dialog even though the document has a name; cancelling that must also
  // cancel the open, or the unsaved text would be lost.
  platform.messageBox.QueueAnswer(MessageAnswer::Yes);
  platform.dialogs.QueueFileCancel();
  OpenFile(editor);
  ASSERT_EQ(platform.dialogs.FileRequests().size(), 1u);
  EXPECT_EQ(platform.dialogs.FileRequests()[0].kind, FileDialogKind::Save);
  EXPECT_EQ(DocumentText(), "old text");
}

TEST_F(OpenFileTest, CancelledOpenDialogChangesNothingForBothCommands) {
  // The document is unmodified, so Open goes straight to its dialog, like Insert, and one queued
  // cancel per command is enough.
  for (const auto command : {OpenFile, InsertFileAtCursor}) {
    SCOPED_TRACE(command == OpenFile ? "Open" : "Insert at cursor");
    platform.dialogs.QueueFileCancel();
    command(editor);
    EXPECT_EQ(DocumentText(), "old text");
    EXPECT_EQ(editor.state.CurrentFileName, "/docs/Previous.txt");
    EXPECT_EQ(Caption(), "Tavelnor - [/docs/previous.txt]");
    EXPECT_FALSE(editor.state.DocumentModified);
    EXPECT_FALSE(platform.process.Ended());
  }
}

TEST_F(OpenFileTest, InsertReplacesTheSelectionAndKeepsTheDocumentsName) {
  editor.state.DocumentModified = true;  // a changed document: still no question
  platform.textBox.Select(1, 2);
  platform.files.files["/in/Part.KS"] = KsOne;
  platform.dialogs.QueueFile("/in/Part.KS");
  InsertFileAtCursor(editor);
  // The selection of two characters from position 1 is "ld", which gives way to the converted
  // syllable; the rest of the old text stays, so there is no question about saving.
  EXPECT_EQ(DocumentText(), "o" + ShiftKsOne + " text");
  EXPECT_EQ(editor.state.CurrentFileName, "/docs/Previous.txt");
  EXPECT_EQ(Caption(), "Tavelnor - [/docs/previous.txt]");
  EXPECT_TRUE(editor.state.DocumentModified);
  EXPECT_TRUE(platform.messageBox.Shown().empty());
}

TEST_F(OpenFileTest, InsertIntoAnUntitledDocumentShowsEmptyBrackets) {
  SetDocument("abc");
  platform.files.files["/in/part.txt"] = "x";
  platform.dialogs.QueueFile("/in/part.txt");
  InsertFileAtCursor(editor);
  EXPECT_EQ(DocumentText(), "xabc");
  EXPECT_EQ(editor.state.CurrentFileName, "");
  // The caption is rebuilt from the file name, which is still empty, so the brackets hold nothing
  // and the untitled wording is gone.
  EXPECT_EQ(Caption(), "Tavelnor - []");
  EXPECT_TRUE(editor.state.DocumentModified);
}

// A refused or failed insert leaves an untitled document entirely as it was, caption included:
// the caption names the document again only after text was placed.
TEST_F(OpenFileTest, FailedInsertIntoAnUntitledDocumentKeepsItsCaption) {
  const struct {
    const char* name;
    std::optional<Text> content;  // none: no such file
    std::string message;
  } cases[] = {
      {"over 32000 bytes", Text(32001, 'a'), "ファイルサイズが大きすぎて扱えません。"},
      {"malformed KS", Text("\xB0\r\n"),
       "Shift-JIS の日本語文章が混ざってませんか？ 日本語は扱えません。"},
      {"no such file", std::nullopt, "指定された文書ファイルがありません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.platform.window.SetCaption("Tavelnor - (無題)");
    scene.platform.textBox.SetText("old text");
    // Set beforehand so that a failed insert that cleared the flag would be noticed.
    scene.editor.state.DocumentModified = true;
    if (c.content) scene.platform.files.files["/in/File.txt"] = *c.content;
    // Forgets the caption call made in the setup above, which the check for SetCaption would
    // otherwise find.
    scene.platform.record.Clear();

    scene.platform.dialogs.QueueFile("/in/File.txt");
    InsertFileAtCursor(scene.editor);

    EXPECT_EQ(scene.platform.messageBox.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(scene.platform.textBox.Bytes(), "old text");
    EXPECT_EQ(scene.editor.state.CurrentFileName, "");
    EXPECT_EQ(scene.platform.window.CurrentCaption(), "Tavelnor - (無題)");
    // Setting the caption to the same words again would pass the comparison above, so the record
    // has to show that no call was made.
    EXPECT_TRUE(scene.platform.record.CallsStartingWith("Window.SetCaption").empty());
    EXPECT_TRUE(scene.editor.state.DocumentModified);
  }
}

}  // namespace
}  // namespace tavelnor
