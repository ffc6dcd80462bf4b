/*
 * Checks what a paste does to the document text, the changed mark, the busy pointer and the
 * messages shown. A test puts bytes on the platform's clipboard, runs a paste command on the
 * editor and reads the result from the text box and message box. The special conversions share
 * editor.state.ConversionMode, which has to be None again once a command returns. Some loops reuse
 * the fixture, where shown messages pile up from case to case; others build a new Scene so that
 * nothing carries over.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/korean/ks_to_shift_ks.h"
#include "core/messages/messages.h"
#include "document/message_box_prompts.h"
#include "document/open_file.h"
#include "document/paste.h"
#include "document/gateway_paste_commands.h"
#include "tests/core/gateway/conv_dat_fixture.h"
#include "tests/document/editor_test.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

// SetUp is also called by hand inside loops, so it has to bring back text, name, selection and the
// unchanged state by itself.
class PasteTest : public EditorTest {
 protected:
  // A named, unchanged document with "bc" selected.
  void SetUp() override {
    SetDocument("abcd", "/docs/a.txt");
    // Start and length, not start and end: 2 bytes from offset 1, so a paste leaves "a" before the
    // new text and "d" after it.
    platform.textBox.Select(1, 2);
  }
};

// The input may be in another code than the document; the result has to be in CurrentCode.
// Example: the ISO-2022-KR bytes 30 21 between 0E and 0F are the KS pair B0 A1 without the high
// bits, so a Shift-KS document receives ShiftKsOne.
TEST_F(PasteTest, PastedTextArrivesInTheDocumentsCodeInPlaceOfTheSelection) {
  // Literals such as "\xA0" "d" are split because a hex escape takes in as many hex digits as
  // follow, and d is one.
  const struct {
    const char* name;
    DocumentCode currentCode;
    Text clipboard;
    Text document;
  } cases[] = {
      {.name = "KS Code into Shift-KS",
       .currentCode = DocumentCode::ShiftKs,
       .clipboard = KsThree,
       .document = "a" + ShiftKsThree + "d"},
      {.name = "KS Code into KS Code: only 0xA0 becomes a space",
       .currentCode = DocumentCode::Ks,
       .clipboard = KsOne + "\xA0",
       .document = "a" + KsOne + " d"},
      {.name = "Shift-KS into Shift-KS",
       .currentCode = DocumentCode::ShiftKs,
       .clipboard = ShiftKsOne + "\xA0",
       .document = "a" + ShiftKsOne + "\xA0" "d"},
      {.name = "Shift-KS into ISO-2022-KR",
       .currentCode = DocumentCode::Iso2022Kr,
       .clipboard = ShiftKsOne,
       .document = "a" + IsoDesignatorLine + "\x0E\x30\x21\x0F" "d"},
      {.name = "ISO-2022-KR mail into Shift-KS",
       .currentCode = DocumentCode::ShiftKs,
       .clipboard = IsoDesignatorLine + "\x0E\x30\x21\x0F",
       .document = "a" + ShiftKsOne + "d"},
      {.name = "ASCII loses only a designator line",
       .currentCode = DocumentCode::ShiftKs,
       .clipboard = "x" + IsoDesignatorLine + "y",
       .document = "axyd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    editor.state.CurrentCode = c.currentCode;
    platform.clipboard.contents = c.clipboard;
    Paste(editor);
    EXPECT_EQ(DocumentText(), c.document);
    EXPECT_TRUE(editor.state.DocumentModified);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(BusyPointerShownAndReset());
  }
}

// CR LF is shortened to LF when the document has LF line ends and no CR LF. A document with CR LF,
// with both kinds or with no line end takes the text as it comes, and a lone LF is not widened:
// "x\r\ny\nz" goes into "a\r\nb" unchanged.
TEST_F(PasteTest, PastedLineBreaksFollowTheDocumentsLineEnds) {
  const struct {
    const char* name;
    Text document;
    Text clipboard;
    Text result;
  } cases[] = {
      {"into an LF document", "a\nb", KsOne + "\r\nx\r\n", "a" + ShiftKsOne + "\nx\n\nb"},
      {"lone LF into an LF document", "a\nb", "x\ny", "ax\ny\nb"},
      {"into a CR LF document", "a\r\nb", "x\r\ny\nz", "ax\r\ny\nz\r\nb"},
      {"into a document of both", "a\r\nb\nc", "x\r\ny", "ax\r\ny\r\nb\nc"},
      {"into a document without line ends", "ab", "x\r\ny", "ax\r\nyb"},
      {"ISO-2022-KR into an LF document", "a\nb", IsoDesignatorLine + "\x0E\x30\x21\x0F\r\nx",
       "a" + ShiftKsOne + "\nx\nb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetDocument(c.document);
    platform.textBox.Select(1, 0);
    platform.clipboard.contents = c.clipboard;
    Paste(editor);
    EXPECT_EQ(DocumentText(), c.result);
  }
}

// Inserting a file has to follow the same line end rule as Paste: its CR LF arrives as LF because
// "a\nb" has LF alone.
TEST_F(PasteTest, AnInsertedFileBringsItsLineBreaksAsTheDocumentsToo) {
  SetDocument("a\nb");
  platform.textBox.Select(1, 0);
  platform.files.files["/docs/crlf.txt"] = "x\r\ny";
  platform.dialogs.QueueFile("/docs/crlf.txt");
  InsertFileAtCursor(editor);
  EXPECT_EQ(DocumentText(), "ax\ny\nb");
}

// The notice is advice, not a refusal: the bytes go in unchanged, and the message names the
// Shift-JIS paste for next time.
TEST_F(PasteTest, PlainlyJapaneseTextIsPlacedAsBeforeAndPointedToTheShiftJisPaste) {
  // お世話になっております。よろしくお願いします。 in Shift-JIS.
  const Text japanese =
      "\x82\xA8\x90\xA2\x98\x62\x82\xC9\x82\xC8\x82\xC1\x82\xC4\x82\xA8\x82\xE8\x82\xDC\x82"
      "\xB7\x81\x42\x82\xE6\x82\xEB\x82\xB5\x82\xAD\x82\xA8\x8A\xE8\x82\xA2\x82\xB5\x82\xDC"
      "\x82\xB7\x81\x42";
  platform.clipboard.contents = japanese;
  Paste(editor);
  EXPECT_EQ(DocumentText(), "a" + japanese + "d");
  ASSERT_EQ(platform.messageBox.Shown().size(), 1u);
  EXPECT_EQ(Messages()[0], std::string(messages::JapaneseTextNoticed) + "\r\n" +
                               std::string(messages::PasteUseShiftJis));
  EXPECT_EQ(platform.messageBox.Shown()[0].icon, MessageIcon::Information);

  // Opened as a file, the same; Korean laughter in jamo, which share those pairs, is no Japanese.
  platform.files.files["/docs/ja.txt"] = japanese;
  // Loading brings the count from 1 to 2. That it stays at 2 after the last paste shows that the
  // jamo raised no notice.
  LoadFile(editor, "/docs/ja.txt", false);
  EXPECT_EQ(platform.messageBox.Shown().size(), 2u);
  platform.clipboard.contents = ConvertKsToShiftKs(
      "\xA4\xBB\xA4\xBB\xA4\xBB\xA4\xBB\xA4\xBB\xA4\xBB\xA4\xBB\xA4\xBB\x20\xA4\xBE\xA4\xBE\xA4\xD0\xA4"
      "\xD0" + KsThree);
  Paste(editor);
  EXPECT_EQ(platform.messageBox.Shown().size(), 2u);
}

TEST_F(PasteTest, TheMiddleButtonPastesTheMouseSelectionThroughTheSameRoad) {
  platform.clipboard.contents = "clipboard";
  platform.clipboard.mouseSelection = KsThree;
  PasteMouseSelection(editor);
  EXPECT_EQ(DocumentText(), "a" + ShiftKsThree + "d");
  EXPECT_TRUE(editor.state.DocumentModified);
  EXPECT_TRUE(BusyPointerShownAndReset());
  // The ordinary clipboard must not even be read, as the mouse selection is a separate source; the
  // recorded platform calls show whether GetText ran.
  EXPECT_EQ(platform.record.CallsStartingWith("Clipboard.GetText"), std::vector<std::string>{});

  // Nothing selected anywhere: nothing happens.
  SetUp();
  platform.clipboard.mouseSelection.clear();
  PasteMouseSelection(editor);
  EXPECT_EQ(DocumentText(), "abcd");
  EXPECT_FALSE(editor.state.DocumentModified);
}

// The number in the message is the clipboard's own count of lost characters plus those lost in
// conversion. In the third case the clipboard reports 1 and the four-byte character F0 9F 98 80
// adds 1, giving 2. A character counts once, however many bytes it had.
TEST_F(PasteTest, CharactersThatBecameQuestionMarksAreReportedOnceAfterPlacing) {
  const struct {
    const char* name;
    Text clipboard;
    // Characters already replaced by "?" before the paste sees the text. The bytes alone cannot
    // tell them from typed question marks, hence a separate count.
    std::size_t unfitOnTheClipboard;
    Text document;
    std::string message;
  } cases[] = {
      {"Another program's text", "\xB0\xA1??", 2, "a" + ShiftKsOne + "??d",
       "変換できない文字が 2 文字あったので、「?」に置き換えました。"},
      {"UTF-8 bytes on the road", "\xEA\xB0\x80\xF0\x9F\x98\x80", 0, "a" + ShiftKsOne + "?d",
       "変換できない文字が 1 文字あったので、「?」に置き換えました。"},
      {"Both counted in one message", "\xEA\xB0\x80?\xF0\x9F\x98\x80", 1,
       "a" + ShiftKsOne + "??d", "変換できない文字が 2 文字あったので、「?」に置き換えました。"},
      // 똠 and 녿, which CP949 adds to KS Code, around a KS syllable.
      {"CP949 bytes", "\x8C\x63" + KsOne + "\x86\xEB", 0, "a?" + ShiftKsOne + "?d",
       "変換できない文字が 2 文字あったので、「?」に置き換えました。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    editor.state.CurrentCode = DocumentCode::ShiftKs;
    platform.clipboard.contents = c.clipboard;
    platform.clipboard.unfitCharacters = c.unfitOnTheClipboard;
    // Messages of earlier cases remain in the list, so the check is for growth by exactly one.
    const std::size_t shownBefore = Messages().size();
    Paste(editor);
    EXPECT_EQ(DocumentText(), c.document);
    ASSERT_EQ(Messages().size(), shownBefore + 1);
    EXPECT_EQ(Messages().back(), c.message);
    EXPECT_TRUE(editor.state.DocumentModified);
  }
}

TEST_F(PasteTest, EmptyClipboardDoesNothing) {
  Paste(editor);
  EXPECT_EQ(DocumentText(), "abcd");
  EXPECT_FALSE(editor.state.DocumentModified);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(platform.record.CallsStartingWith("Window.SetBusyPointer").empty());
}

// 32000 bytes are still accepted. 16001 double-byte characters make 32002 bytes and are refused,
// although a count of characters would let them through.
TEST_F(PasteTest, TheLimitCountsBytes) {
  const struct {
    const char* name;
    Text clipboard;
    bool pasted;
  } cases[] = {
      {"32000 bytes", Text(32000, 'a'), true},
      {"32001 bytes", Text(32001, 'a'), false},
      {"16001 double-byte characters", [] {
         Text text;
         for (int i = 0; i < 16001; ++i) text += ShiftKsOne;
         return text;
       }(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.platform.textBox.SetText("abcd");
    scene.platform.textBox.Select(0, 4);  // the whole text, so 32000 bytes fit the box
    scene.platform.clipboard.contents = c.clipboard;
    Paste(scene.editor);
    if (c.pasted) {
      EXPECT_EQ(scene.platform.textBox.Bytes(), c.clipboard);
      EXPECT_TRUE(scene.platform.messageBox.Shown().empty());
    } else {
      EXPECT_EQ(scene.platform.textBox.Bytes(), "abcd");
      EXPECT_EQ(scene.platform.messageBox.Texts(),
                std::vector<std::string>{"貼り付ける文章が長すぎます"});
      EXPECT_EQ(scene.platform.messageBox.Shown()[0].icon, MessageIcon::Exclamation);
      // Refused before the road: no busy pointer, no conversion.
      EXPECT_TRUE(scene.platform.record.CallsStartingWith("Window.SetBusyPointer").empty());
    }
    EXPECT_EQ(scene.editor.state.DocumentModified, c.pasted);
  }
}

// Covers failures while reading the clipboard, while converting and while placing the text. In
// each case one message appears, the changed mark stays off and the pointer is normal again.
TEST_F(PasteTest, FailuresAreReportedByKindAndLeaveTheDocumentAsItWas) {
  const struct {
    const char* name;
    Text clipboard;
    // Empty means that the read succeeds. ErrOutOfStringSpace gets the same wording as an overlong
    // text, while 6 has no wording of its own and is shown as a number.
    std::optional<int> clipboardError;
    DocumentCode currentCode;
    // With 4 the box is exactly full: replacing "bc" by "xyz" would need 1 + 3 + 1 = 5 bytes. The
    // other rows take the normal capacity so that room is not the cause.
    std::size_t capacity;
    std::string message;
  } cases[] = {
      {.name = "no room left in the text box",
       .clipboard = "xyz",
       .clipboardError = {},
       .currentCode = DocumentCode::ShiftKs,
       .capacity = 4,
       .message = "これ以上貼り付けることはできません"},
      {.name = "malformed KS Code",
       .clipboard = "\xB0\r\n",
       .clipboardError = {},
       .currentCode = DocumentCode::ShiftKs,
       .capacity = TextBoxCapacity,
       .message =
           "Shift-JIS の日本語文章が混ざってませんか？\r\n\r\n"
           "　日本語を貼り付ける場合は、「特殊変換」メニューの「Shift-JIS」を使って下さい。"},
      {.name = "Shift-KS that cannot be KS",
       .clipboard = "\xF1\x40",
       .clipboardError = {},
       .currentCode = DocumentCode::Ks,
       .capacity = TextBoxCapacity,
       .message =
           "Shift-JIS の日本語文章が混ざってませんか？\r\n\r\n"
           "　日本語を貼り付ける場合は、「特殊変換」メニューの「Shift-JIS」を使って下さい。"},
      {.name = "out of string space",
       .clipboard = "",
       .clipboardError = ErrOutOfStringSpace,
       .currentCode = DocumentCode::ShiftKs,
       .capacity = TextBoxCapacity,
       .message = "貼り付ける文章が長すぎます"},
      {.name = "any other number",
       .clipboard = "",
       .clipboardError = 6,
       .currentCode = DocumentCode::ShiftKs,
       .capacity = TextBoxCapacity,
       .message = "エラーが発生しました（エラー番号 6）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.platform.textBox.SetText("abcd");
    scene.platform.textBox.Select(1, 2);
    scene.platform.textBox.SetCapacity(c.capacity);
    // In the malformed row, B0 is a lead byte followed by CR instead of the second byte of a pair.
    scene.platform.clipboard.contents = c.clipboard;
    scene.platform.clipboard.failReadsWith = c.clipboardError;
    scene.editor.state.CurrentCode = c.currentCode;

    Paste(scene.editor);

    ASSERT_EQ(scene.platform.messageBox.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(scene.platform.messageBox.Shown()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(scene.platform.messageBox.Shown()[0].title, "Tavelnor");
    EXPECT_EQ(scene.platform.textBox.Bytes(), "abcd");
    EXPECT_FALSE(scene.editor.state.DocumentModified);
    EXPECT_FALSE(scene.platform.window.Busy());
  }
}

// Quoted Printable turns "=B0=A1" into the bytes B0 A1, which then go through the usual KS to
// Shift-KS conversion and replace "bc". The other commands likewise apply their own step to the
// clipboard text before it is placed.
TEST_F(PasteTest, SpecialConversionsPasteThroughTheirModeAndClearIt) {
  const struct {
    const char* name;
    void (*command)(Editor&);
    Text clipboard;
    Text document;
  } cases[] = {
      {.name = "Quoted Printable",
       .command = PasteQuotedPrintable,
       .clipboard = "=B0=A1",
       .document = "a" + ShiftKsOne + "d"},
      // Without the mode these Macintosh bytes would be taken for another KS syllable.
      {.name = "Eudora maps the Macintosh bytes",
       .command = PasteEudora,
       .clipboard = "\xA1\xC1",
       .document = "a" + ShiftKsOne + "d"},
      {.name = "NIFTY GateWay joins the lines",
       .command = PasteNifty,
       .clipboard = "x\r\ny",
       .document = "axyd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    platform.clipboard.contents = c.clipboard;
    c.command(editor);
    EXPECT_EQ(DocumentText(), c.document);
    EXPECT_EQ(editor.state.ConversionMode, SpecialConversion::None);
    EXPECT_TRUE(editor.state.DocumentModified);
  }
  // The input of the first case now has to stay literal, which would fail if a mode were left
  // behind.
  SetUp();
  platform.clipboard.contents = "=B0=A1";
  Paste(editor);  // a plain Paste afterwards applies no special conversion
  EXPECT_EQ(DocumentText(), "a=B0=A1d");
}

// Unlike the failures above, a refusal has no icon and sets the changed mark although the text is
// still "abcd". Code that reads the mark must not take it as proof that the text differs.
TEST_F(PasteTest, RefusedTextShowsItsMessageWithoutIconAndStillMarksTheDocument) {
  const struct {
    const char* name;
    void (*command)(Editor&);
    Text clipboard;
    bool asksHangulOnly;
    std::string message;
  } cases[] = {
      {.name = "7bit on 8-bit text",
       .command = PasteSevenBit,
       .clipboard = "a\xB0" "b",
       .asksHangulOnly = true,
       .message = "この文章は、7bit ではありません。"},
      {.name = "Quoted Printable with lower-case digits",
       .command = PasteQuotedPrintable,
       .clipboard = "=3d",
       .asksHangulOnly = false,
       .message = "この文章は、Quoted Printable ではありません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.platform.textBox.SetText("abcd");
    scene.platform.clipboard.contents = c.clipboard;
    // The 7bit command asks its question before it refuses, so the answer has to be queued before
    // the command runs. This is why that row counts two boxes and the other one.
    if (c.asksHangulOnly) scene.platform.messageBox.QueueAnswer(MessageAnswer::Yes);

    c.command(scene.editor);

    ASSERT_EQ(scene.platform.messageBox.Shown().size(), c.asksHangulOnly ? 2u : 1u);
    const MessageRequest& refusal = scene.platform.messageBox.Shown().back();
    EXPECT_EQ(refusal.text, c.message);
    EXPECT_EQ(refusal.icon, MessageIcon::None);
    EXPECT_EQ(refusal.buttons, MessageButtons::Ok);
    EXPECT_EQ(refusal.title, "Tavelnor");
    EXPECT_EQ(scene.platform.textBox.Bytes(), "abcd");
    EXPECT_TRUE(scene.editor.state.DocumentModified);
    EXPECT_EQ(scene.editor.state.ConversionMode, SpecialConversion::None);
    EXPECT_FALSE(scene.platform.window.Busy());
  }
}

// A pair whose target in the table is empty is pasted as <NA> and does not stop the paste. Here 88
// 9F has no target and 82 A0 maps to 85 A0; the two gaps share a single message.
TEST_F(PasteTest, ShiftJisPasteReportsNotAvailableCharactersOnceAndPastesThem) {
  TemporaryFolder folder;
  editor.state.ConvDatPath = folder.Write("conv.dat", ConvDatFixture()
                                                          .Pair(0, "\x82\xA0", "\x85\xA0")
                                                          .Pair(2, "\x88\x9F", "")
                                                          .Content());
  platform.clipboard.contents = "\x88\x9F\x82\xA0\x88\x9F";
  PasteShiftJis(editor);
  EXPECT_EQ(DocumentText(), "a<NA>\x85\xA0<NA>d");
  EXPECT_EQ(Messages(), std::vector<std::string>{"変換できない文字があります。\r\n"
                                                 "変換できなかった文字は <NA> と表示します。"});
  EXPECT_EQ(editor.state.ConversionMode, SpecialConversion::None);
}

// In a KS document, a pair that the table left over names itself and its place, and the
// document stays as it was; the pairs Windows writes for characters the table has elsewhere
// take their twins' targets.
TEST_F(PasteTest, ShiftJisPasteNamesALeftOverPairAndReadsDuplicatePairsAsTwins) {
  TemporaryFolder folder;
  editor.state.ConvDatPath = folder.Write("conv.dat", ConvDatFixture()
                                                          .Pair(0, "\x8E\x52", "\xE0\x42")
                                                          .Pair(1, "\x81\xE6", "\x81\x91")
                                                          .Content());
  editor.state.CurrentCode = DocumentCode::Ks;
  platform.clipboard.contents = "\x8E\x52\xFA\x5B\r\n\x8E\x52\xF0\xA0";
  PasteShiftJis(editor);
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "変換表にない文字 F0 A0 が 2 行目の 2 文字目にあるため、変換できませんで"
                            "した。\r\nこの文字を取り除くか、conv.dat にこの文字の行を加えて下さい。"});
  // The first line could be converted, yet none of it may be placed: the paste is whole or
  // nothing.
  EXPECT_EQ(DocumentText(), "abcd");
  EXPECT_EQ(editor.state.ConversionMode, SpecialConversion::None);

  // 87 9A is another twin of 81 E6, whose target is the Shift-KS pair 81 91. In a KS Code document
  // that becomes A1 F1, and 8E 52 goes through E0 42 to DF A3.
  platform.clipboard.contents = "\x8E\x52\xFA\x5B\r\n\x87\x9A";
  PasteShiftJis(editor);
  EXPECT_EQ(DocumentText(), "a\xDF\xA3\xA1\xF1\r\n\xA1\xF1" "d");
  EXPECT_EQ(Messages().size(), 1u);
}

// A table that cannot be opened is reported by error number, and the mode has to be cleared on
// this road too.
TEST_F(PasteTest, ShiftJisPasteWithoutItsTableShowsTheErrorNumber) {
  editor.state.ConvDatPath = "/no/such/folder/conv.dat";
  platform.clipboard.contents = "\x82\xA0";
  PasteShiftJis(editor);
  EXPECT_EQ(Messages(), std::vector<std::string>{"エラーが発生しました（エラー番号 53）"});
  EXPECT_EQ(DocumentText(), "abcd");
  EXPECT_EQ(editor.state.ConversionMode, SpecialConversion::None);
}

TEST_F(PasteTest, SpecialConversionWithAnEmptyClipboardDoesNothing) {
  // This test prepares no table and queues no answer: with nothing to paste, the commands have to
  // return before they report a table error or ask a question.
  for (auto command : {PasteQuotedPrintable, PasteSevenBit, PasteEudora, PasteNifty,
                       PasteShiftJis}) {
    command(editor);
    EXPECT_EQ(editor.state.ConversionMode, SpecialConversion::None);
  }
  EXPECT_EQ(DocumentText(), "abcd");
  EXPECT_FALSE(editor.state.DocumentModified);
  EXPECT_TRUE(Messages().empty());
}

// Calls the converters' questions and reports directly, which pins wording, buttons and icons
// without a conversion around them. Answers are taken in the order queued, so No gives false first
// and Yes then gives true.
TEST_F(PasteTest, ConvertersAskAndReportThroughMessageBoxes) {
  MessageBoxPrompts prompts(editor);
  platform.messageBox.QueueAnswer(MessageAnswer::No);
  platform.messageBox.QueueAnswer(MessageAnswer::Yes);
  EXPECT_FALSE(prompts.AskAssumeHangulOnly());
  EXPECT_TRUE(prompts.AskAssumeHangulOnly());
  prompts.ReportUnconvertibleCharacters();

  ASSERT_EQ(platform.messageBox.Shown().size(), 3u);
  const MessageRequest& question = platform.messageBox.Shown()[0];
  EXPECT_EQ(question.text, "全角文字はハングルだけと想定しますか？");
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_EQ(question.defaultButton, MessageAnswer::Yes);
  EXPECT_EQ(question.icon, MessageIcon::Exclamation);
  EXPECT_EQ(question.title, "Tavelnor");
  const MessageRequest& notice = platform.messageBox.Shown()[2];
  EXPECT_EQ(notice.text, "変換できない文字があります。\r\n変換できなかった文字は <NA> と表示します。");
  EXPECT_EQ(notice.buttons, MessageButtons::Ok);
  EXPECT_EQ(notice.icon, MessageIcon::Exclamation);
  EXPECT_EQ(notice.title, "Tavelnor");
}

}  // namespace
}  // namespace tavelnor
