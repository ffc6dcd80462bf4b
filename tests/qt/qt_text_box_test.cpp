/*
 * The tests put bytes into a QtTextBox and check that the same bytes come back, whatever
 * characters the box shows for them. The font's name selects the charset, which turns bytes into
 * displayed characters and typed characters into bytes. Positions and lengths count display units,
 * where a two-byte pair or a CR LF is one unit. The fixture supplies the box, its parent and the
 * list of codes passed to the key handler. Further tests cover the keys that may edit, the
 * clipboard, undo, the capacity limit and the choice of drawing font.
 */
#include "platform/qt/qt_text_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QTextBlock>
#include <QTextLayout>
#include <random>

#include "core/messages/error_kinds.h"
#include "tests/qt/text_box_fixture.h"
#include "tests/support/error_number_of.h"

namespace tavelnor {
namespace {

// A label for failure messages, with the font name that puts the box into that charset.
struct CharsetFont {
  const char* name;
  const char* font;
};
const CharsetFont AllCharsets[] = {{"Japanese", JapaneseFont}, {"ShiftKs", ShiftKsFont},
                                   {"Ks", KsFont}};

// ASCII, line breaks, lone CR and LF, control bytes, KS and Shift-KS pairs, half-width katakana,
// pairs and bytes no charset maps, and a lead byte at the very end.
const Text MixedBytes =
    "ab\r\nc\rd\ne\x1b$)C\x0e\x0f\t\x01\x7f"
    "\xb0\xa1\x88\x9f\xb1\xdf\x80\xa0\xff\xc9\xa1\xfe\xfe\xa1 \x81";

TEST_F(TextBoxTest, KeepsEveryByteInEveryCharset) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(20240601);
  Text randomBytes(4000, '\0');
  for (char& byte : randomBytes) byte = static_cast<char>(random() & 0xFF);
  Text everyByte;
  // Appending one by one keeps the zero byte, at which a string literal would end.
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);

  for (const CharsetFont& charset : AllCharsets) {
    UseFont(charset.font);
    for (const Text& bytes : {MixedBytes, randomBytes, everyByte, Text()}) {
      box.SetText(bytes);
      EXPECT_EQ(box.GetText(), bytes) << charset.name;
      // The box's length must agree with a unit map built directly from the same bytes and
      // charset.
      EXPECT_EQ(box.LengthInUnits(),
                DisplayUnitMap(box.Charset(), bytes).UnitCount()) << charset.name;
    }
  }
}

TEST_F(TextBoxTest, CrLfBreaksTheLineAndLoneControlsShowAsPictures) {
  UseFont(KsFont);
  box.SetText("a\r\nb\rc\x1b\x0e\x0f");
  // Just the CR LF starts a new block. The lone CR stays in the second one and shows as U+240D, as
  // ESC, SO and SI show as their own pictures.
  EXPECT_EQ(box.Widget().document()->blockCount(), 2);
  EXPECT_EQ(box.Widget().document()->lastBlock().text(),
            QString::fromUtf8("b\u240dc\u241b\u240e\u240f"));
}

// A file that programs here write: UTF-8 turned into the document's code on the road, its lines
// ending with LF alone. Each LF breaks the line, and the text comes back as it went in.
TEST_F(TextBoxTest, LfOnlyTextShowsAsItsLinesAndComesBackByteForByte) {
  const Text lfLines = "\xb0\xa1\xc7\xd1\n\xb3\xaa\nabc\n\nend";
  for (const CharsetFont& charset : AllCharsets) {
    SCOPED_TRACE(charset.name);
    UseFont(charset.font);
    box.SetText(lfLines);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const QTextBlock block = box.Widget().document()->firstBlock();
    // The four LFs break lines inside a single block, so the five lines, one of them empty, are
    // counted in the block's layout and not as blocks.
    EXPECT_EQ(box.Widget().document()->blockCount(), 1);
    EXPECT_EQ(block.layout()->lineCount(), 5);
    EXPECT_FALSE(Shown().contains(QChar(0x240A)));
    EXPECT_EQ(box.GetText(), lfLines);
  }
}

// Enter adds a bare LF when LF is the text's sole line end. With a CR LF present, or with no line
// end at all, it adds CR LF, and Shift makes no difference.
TEST_F(TextBoxTest, EnterBreaksTheLineAsTheDocumentDoes) {
  struct Case {
    const char* name;
    Text text;
    Qt::KeyboardModifiers modifiers;
    Text typed;
  };
  const Case cases[] = {
      {"LF only", "a\nb", Qt::NoModifier, "a\nb\n"},
      {"LF only, Shift+Enter", "a\nb", Qt::ShiftModifier, "a\nb\n"},
      {"CR LF", "a\r\nb", Qt::NoModifier, "a\r\nb\r\n"},
      {"CR LF and LF", "a\r\nb\nc", Qt::NoModifier, "a\r\nb\nc\r\n"},
      {"no line end yet", "ab", Qt::ShiftModifier, "ab\r\n"},
      {"a lone CR ends no line", "a\rb", Qt::NoModifier, "a\rb\r\n"},
  };
  UseFont(KsFont);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box.SetText(c.text);
    QTextCursor cursor = box.Widget().textCursor();
    // With the caret at the end, the expected text is simply the old text plus one line end.
    cursor.movePosition(QTextCursor::End);
    box.Widget().setTextCursor(cursor);
    QTest::keyClick(&box.Widget(), Qt::Key_Return, c.modifiers);
    EXPECT_EQ(box.GetText(), c.typed);
    // One edit, taken back whole.
    box.Undo();
    EXPECT_EQ(box.GetText(), c.text);
  }
}

TEST_F(TextBoxTest, ShowsKsAndShiftKsPairsAsTheirHangul) {
  UseFont(KsFont);
  // The same syllable 한 is C7 D1 in KS and 94 70 in Shift-KS, so the font must be set before the
  // bytes are shown.
  box.SetText("\xc7\xd1\xb1\xdb");
  EXPECT_EQ(Shown(), QString::fromUtf8("한글"));
  UseFont(ShiftKsFont);
  box.SetText("\x94\x70");
  EXPECT_EQ(Shown(), QString::fromUtf8("한"));
}

TEST_F(TextBoxTest, SelectionCountsUnitsAndTakesWholePairs) {
  UseFont(KsFont);
  // A, the pair of 가, an unmapped pair (shown outside the Basic Multilingual Plane), B.
  box.SetText("A\xb0\xa1\xc9\xa1" "B");
  // Six bytes make four units. The unmapped pair takes two UTF-16 code units in Qt's text, so Qt's
  // own positions would give five.
  EXPECT_EQ(box.LengthInUnits(), 4u);
  box.SetSelectionStart(1);
  box.SetSelectionLength(2);
  EXPECT_EQ(box.SelectionStart(), 1u);
  EXPECT_EQ(box.SelectionLength(), 2u);
  EXPECT_EQ(box.SelectedText(), "\xb0\xa1\xc9\xa1");
  box.SetSelectionStart(3);
  // Nine units from position 3 run past the end; the length is cut to the one unit left.
  box.SetSelectionLength(9);
  EXPECT_EQ(box.SelectedText(), "B");
  // A start past the end is moved to the end, here 4.
  box.SetSelectionStart(99);
  EXPECT_EQ(box.SelectionStart(), 4u);
}

TEST_F(TextBoxTest, CaretKeysMoveByWholeUnits) {
  UseFont(KsFont);
  box.SetText("\xc9\xa1\xb0\xa1x");
  box.SetSelectionStart(0);
  QTest::keyClick(&box.Widget(), Qt::Key_Right);
  // One key press crosses the unmapped pair, though Qt stores it as a surrogate pair.
  EXPECT_EQ(box.SelectionStart(), 1u);
  QTest::keyClick(&box.Widget(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(box.SelectedText(), "\xb0\xa1");
  // Setting the start also drops the old selection; otherwise the next Shift+Right would not yield
  // the first pair alone.
  box.SetSelectionStart(0);
  QTest::keyClick(&box.Widget(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(box.SelectedText(), "\xc9\xa1");
}

TEST_F(TextBoxTest, LineBreakIsOneUnit) {
  UseFont(JapaneseFont);
  box.SetText("ab\r\ncd");
  // Six bytes, five units: a, b, the line break, c and d. Selecting unit 2 therefore yields both
  // CR and LF.
  EXPECT_EQ(box.LengthInUnits(), 5u);
  box.SetSelectionStart(2);
  box.SetSelectionLength(1);
  EXPECT_EQ(box.SelectedText(), "\r\n");
}

TEST_F(TextBoxTest, ReplaceSelectionPutsBytesAtTheSelectionAndTheCaretAfterThem) {
  UseFont(ShiftKsFont);
  box.SetText("abc");
  box.SetSelectionStart(1);
  box.SetSelectionLength(1);
  box.ReplaceSelection("\x88\x9f\r\n");
  EXPECT_EQ(box.GetText(), "a\x88\x9f\r\nc");
  // The caret started at 1 and two units went in, the pair and the line break, so it stands at 3.
  EXPECT_EQ(box.SelectionStart(), 3u);
  EXPECT_EQ(box.SelectionLength(), 0u);
}

TEST_F(TextBoxTest, TypedTextIsEncodedIntoTheFontsCharset) {
  UseFont(KsFont);
  Type(box.Widget(), QString::fromUtf8("한a"));
  EXPECT_EQ(box.GetText(), "\xc7\xd1" "a");
  UseFont(ShiftKsFont);
  // Changing the font keeps the bytes, so the box is emptied before typing in the new charset.
  box.SetText("");
  Type(box.Widget(), QString::fromUtf8("한"));
  EXPECT_EQ(box.GetText(), "\x94\x70");
  QTest::keyClick(&box.Widget(), Qt::Key_Return);
  QTest::keyClick(&box.Widget(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(box.GetText(), "\x94\x70\r\n\r\n");
}

TEST_F(TextBoxTest, ACharacterTheCharsetCannotHoldIsNotInserted) {
  UseFont(JapaneseFont);  // CP932 has no Hangul
  box.SetText("x");
  box.SetSelectionStart(1);
  Type(box.Widget(), QString::fromUtf8("한"));
  EXPECT_EQ(box.GetText(), "x");
  UseFont(KsFont);  // KS X 1001 has no half-width katakana, and no charset takes the pictures
  // U+240D is how the box shows a lone CR, so a typed one must not be taken for that byte.
  Type(box.Widget(), QString::fromUtf8("ｱ\u240d\U000F0080"));
  EXPECT_EQ(box.GetText(), "x");
}

TEST_F(TextBoxTest, InputMethodCommitsOnlyWhatTheCharsetHolds) {
  UseFont(JapaneseFont);
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("가あ"));
  QApplication::sendEvent(&box.Widget(), &commit);
  EXPECT_EQ(box.GetText(), "\x82\xa0");
  // The key handler is called for both characters, including the 가 that CP932 cannot hold and the
  // box leaves out.
  ASSERT_EQ(typed.size(), 2u);
  // A two-byte character is reported as one number, lead byte first: 82 and A0 give 0x82A0.
  EXPECT_EQ(typed[1], 0x82a0);
}

TEST_F(TextBoxTest, TypedCharactersReachTheKeyHandlerFirstAndDeleteDoesNot) {
  UseFont(KsFont);
  Type(box.Widget(), QString::fromUtf8("a한"));
  QTest::keyClick(&box.Widget(), Qt::Key_Escape);
  QTest::keyClick(&box.Widget(), Qt::Key_Backspace);
  QTest::keyClick(&box.Widget(), Qt::Key_Delete);
  QTest::keyClick(&box.Widget(), Qt::Key_Left);
  // Escape reports 27 and Backspace 8, while Delete and Left carry no character and report
  // nothing.
  EXPECT_EQ(typed, (std::vector<int>{'a', 0xc7d1, 27, 8}));
}

// Control characters other than Tab, Enter and Backspace edit nothing: neither when typed nor
// when a Ctrl+letter of a disabled menu item (Base64, BinHex, uudecode) reaches the box. The
// key handler still sees each of them, so the document counts as changed.
TEST_F(TextBoxTest, ControlCharactersReachTheKeyHandlerButAreNotInserted) {
  struct ControlKey {
    int key;
    Qt::KeyboardModifiers modifiers;
    char16_t character;
  };
  // Ctrl+H carries 0x08, the same character as Backspace, yet must delete nothing. The key and its
  // modifiers have to tell the two apart.
  std::vector<ControlKey> keys = {{Qt::Key_B, Qt::ControlModifier, 0x02},
                                  {Qt::Key_H, Qt::ControlModifier, 0x08},
                                  {Qt::Key_U, Qt::ControlModifier, 0x15}};
  for (char16_t control = 0; control < 0x20; ++control) {
    // These four are skipped because typed on their own they belong to Backspace, Tab and Enter,
    // which do edit.
    if (control != '\b' && control != '\t' && control != '\n' && control != '\r') {
      keys.push_back({Qt::Key_unknown, Qt::NoModifier, control});
    }
  }
  keys.push_back({Qt::Key_unknown, Qt::NoModifier, 0x7F});
  for (const CharsetFont& charset : AllCharsets) {
    SCOPED_TRACE(charset.name);
    UseFont(charset.font);
    for (const ControlKey& control : keys) {
      SCOPED_TRACE(static_cast<int>(control.character));
      box.SetText("ab\r\ncd");
      // The caret stands between two letters, so a deletion in either direction would change the
      // text.
      box.SetSelectionStart(1);
      typed.clear();
      const QString text(QChar(control.character));
      QKeyEvent press(QEvent::KeyPress, control.key, control.modifiers, text);
      QApplication::sendEvent(&box.Widget(), &press);
      QKeyEvent release(QEvent::KeyRelease, control.key, control.modifiers, text);
      QApplication::sendEvent(&box.Widget(), &release);
      EXPECT_EQ(box.GetText(), "ab\r\ncd");
      EXPECT_EQ(box.SelectionStart(), 1u);
      // For 0x7F the test checks the unchanged text and caret, but not the code passed on.
      if (control.character != 0x7F) {
        EXPECT_EQ(typed, std::vector<int>{control.character});
      }
    }
  }
}

// The toolkit's own deleting shortcuts, which no menu item claims: Ctrl+D (a character) and
// Ctrl+K (to the end of the line) under X11, Ctrl+Backspace and Ctrl+Delete (a word).
TEST_F(TextBoxTest, ToolkitDeletingShortcutsLeaveTheTextAsItIs) {
  const QKeyCombination keys[] = {Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_K,
                                  Qt::CTRL | Qt::Key_Backspace, Qt::CTRL | Qt::Key_Delete};
  UseFont(KsFont);
  for (const QKeyCombination key : keys) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    box.SetText("ab cd\r\n\xb0\xa1 ef");
    // Position 4 lies between c and d, so each of the shortcuts would have something to delete.
    box.SetSelectionStart(4);
    QTest::keyClick(&box.Widget(), key.key(), key.keyboardModifiers());
    EXPECT_EQ(box.GetText(), "ab cd\r\n\xb0\xa1 ef");
    EXPECT_EQ(box.SelectionStart(), 4u);
  }
}

TEST_F(TextBoxTest, OrdinaryEditingKeysStillEdit) {
  UseFont(KsFont);
  box.SetText("ab cd\r\n\xb0\xa1 ef");
  box.SetSelectionStart(0);
  QTest::keyClick(&box.Widget(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(box.SelectionStart(), 3u);
  QTest::keyClick(&box.Widget(), Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(box.SelectedText(), "cd");
  QTest::keyClick(&box.Widget(), Qt::Key_Delete);
  QTest::keyClick(&box.Widget(), Qt::Key_Backspace);
  QTest::keyClick(&box.Widget(), Qt::Key_Tab);
  // Delete took the selected "cd", Backspace the space before it, and Tab went in at the caret,
  // leaving "ab" and a tab on the first line.
  EXPECT_EQ(box.GetText(), "ab\t\r\n\xb0\xa1 ef");
  QTest::keyClick(&box.Widget(), Qt::Key_PageDown);
  QTest::keyClick(&box.Widget(), Qt::Key_Home);
  QTest::keyClick(&box.Widget(), Qt::Key_Delete);
  QTest::keyClick(&box.Widget(), Qt::Key_Return);
  // Home put the caret before 가, Delete took both its bytes, and Enter pushed the remaining " ef"
  // down a line.
  EXPECT_EQ(box.GetText(), "ab\t\r\n\r\n ef");
  QTest::keyClick(&box.Widget(), Qt::Key_Up);
  QTest::keyClick(&box.Widget(), Qt::Key_Backspace);
  // Up led to the empty second line, where Backspace removed one whole CR LF and not just its LF.
  EXPECT_EQ(box.GetText(), "ab\t\r\n ef");
}

TEST_F(TextBoxTest, DeleteKeyRemovesTheWholeCharacterAfterTheCaret) {
  UseFont(ShiftKsFont);
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  box.SetText("\x88\x9f" "b");
  box.SetSelectionStart(0);
  box.PressDeleteKey();
  // Lets a key press that was queued rather than sent reach the box before the text is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(box.GetText(), "b");
  EXPECT_TRUE(typed.empty());
}

TEST_F(TextBoxTest, TheBoxPastesNothingOfItsOwn) {
  QGuiApplication::clipboard()->setText("raw");
  box.SetText("x");
  box.Widget().paste();
  QTest::keyClick(&box.Widget(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box.GetText(), "x");
  box.SetSelectionStart(0);
  // Shift+Delete is the toolkit's cut key; with "x" selected, a cut would empty the box.
  box.SetSelectionLength(1);
  QTest::keyClick(&box.Widget(), Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(box.GetText(), "x");
  EXPECT_FALSE(box.Widget().acceptDrops());
}

TEST_F(TextBoxTest, TheMiddleButtonPlacesTheCaretAndLeavesThePasteToTheCommand) {
  int middleClicks = 0;
  // A box of its own, because the fixture's is built without a handler for the middle button.
  QtTextBox clicked(&parent, fonts, [](int) {}, [&] { ++middleClicks; });
  clicked.Widget().resize(400, 300);
  clicked.SetText("abc");
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  QGuiApplication::clipboard()->setText("raw");
  // Under X11 a middle click pastes this second clipboard, so both hold text that would show up in
  // the box.
  QGuiApplication::clipboard()->setText("raw", QClipboard::Selection);
  QTextCursor end = clicked.Widget().textCursor();
  end.movePosition(QTextCursor::End);
  // The caret starts at the end, so finding it at 0 later proves that the click moved it.
  clicked.Widget().setTextCursor(end);
  const QPoint start = clicked.Widget().cursorRect(QTextCursor(clicked.Widget().document())).center();
  QTest::mouseClick(clicked.Widget().viewport(), Qt::MiddleButton, {}, start);
  EXPECT_EQ(middleClicks, 1);
  EXPECT_EQ(clicked.SelectionStart(), 0u);
  EXPECT_EQ(clicked.GetText(), "abc");
}

TEST_F(TextBoxTest, NoUndoReachesPastSetTextOrAForgottenHistory) {
  box.SetText("a");
  box.ReplaceSelection("b");
  box.SetText("new");
  // Without a cleared history this would bring back the text from before SetText.
  box.Undo();
  EXPECT_EQ(box.GetText(), "new");
  box.ReplaceSelection("x");
  box.ForgetUndoHistory();
  box.Undo();
  EXPECT_EQ(box.GetText(), "xnew");
  box.ReplaceSelection("y");
  box.Undo();
  // Forgetting the history does not switch undo off: "y" made the text "xynew", and the undo takes
  // it out again.
  EXPECT_EQ(box.GetText(), "xnew");
}

TEST_F(TextBoxTest, ChangingTheCharsetKeepsTheBytesAndTheSelectedBytes) {
  UseFont(KsFont);
  box.SetText("a\xb0\xa1" "b");
  box.SetSelectionStart(1);
  box.SetSelectionLength(1);
  UseFont(JapaneseFont);
  EXPECT_EQ(box.GetText(), "a\xb0\xa1" "b");
  EXPECT_EQ(Shown(), QString::fromUtf8("aｰ｡b"));
  EXPECT_EQ(box.SelectedText(), "\xb0\xa1");
  // The selection follows the bytes, not the unit count: B0 A1 is one KS pair but two half-width
  // characters in CP932.
  EXPECT_EQ(box.SelectionLength(), 2u);
}

TEST_F(TextBoxTest, TextPastTheCapacityIsRefused) {
  box.SetText("kept");
  EXPECT_EQ(ErrorNumberOf([&] { box.SetText(Text(box.Capacity() + 1, 'a')); }), ErrOutOfMemory);
  // The refusal comes before the old text is touched.
  EXPECT_EQ(box.GetText(), "kept");
}

// Typing never takes the text past what Open takes back; the editing keys still edit.
TEST_F(TextBoxTest, TypingPastTheCapacityIsRefusedButEditingKeysStillWork) {
  UseFont(KsFont);
  // Two bytes of room: "b" takes one, Enter and 한 need two and are refused, "d" fills the last,
  // and "e" and "c" find none.
  box.SetText(Text(box.Capacity() - 2, 'a'));
  box.SetSelectionStart(box.LengthInUnits());
  Type(box.Widget(), "b");
  QTest::keyClick(&box.Widget(), Qt::Key_Return);  // two bytes, one too many
  Type(box.Widget(), QString::fromUtf8("한"));
  QInputMethodEvent commit;
  commit.setCommitString("de");  // the first fits, the second not
  QApplication::sendEvent(&box.Widget(), &commit);
  Type(box.Widget(), "c");
  EXPECT_EQ(box.GetText(), Text(box.Capacity() - 2, 'a') + "bd");
  QTest::keyClick(&box.Widget(), Qt::Key_Backspace);
  QTest::keyClick(&box.Widget(), Qt::Key_Home);
  QTest::keyClick(&box.Widget(), Qt::Key_Delete);
  // Backspace took the "d" and Delete one "a", so the text is again two bytes below the capacity.
  EXPECT_EQ(box.GetText(), Text(box.Capacity() - 3, 'a') + "b");
  box.SetSelectionStart(0);
  box.SetSelectionLength(2);
  Type(box.Widget(), QString::fromUtf8("한"));  // replaces two bytes by two
  EXPECT_EQ(box.GetText(), "\xc7\xd1" + Text(box.Capacity() - 5, 'a') + "b");
}

TEST_F(TextBoxTest, FontAttributesAreKeptAndDrawnWithTheFontsFamily) {
  FontAttributes font{KsFont, 13.5, true, true, true, true, 0x0000FF};
  box.SetFont(font);
  EXPECT_EQ(box.Font(), font);
  const QFont drawn = box.Widget().font();
  // The attributes keep the name that was set, while the drawing uses the installed family.
  EXPECT_EQ(drawn.family(), JapaneseFont);
  EXPECT_DOUBLE_EQ(drawn.pointSizeF(), 13.5);
  EXPECT_TRUE(drawn.bold() && drawn.italic() && drawn.strikeOut() && drawn.underline());
  // The colour number holds red in its lowest byte, so 0x0000FF is pure red.
  EXPECT_EQ(box.Widget().palette().color(QPalette::Text), QColor(255, 0, 0));
  font.size = 0;
  box.SetFont(font);
  // A size of 0 is replaced by 12.
  EXPECT_EQ(box.Font().size, 12);
}

// The font file that draws `character` in the box's font.
QRawFont DrawingFont(const HangulEdit& edit, QChar character) {
  QTextLayout layout(QString(character), edit.font());
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return runs.size() == 1 ? runs.front().rawFont() : QRawFont();
}

TEST_F(TextBoxTest, ControlPicturesAreDrawnWhateverTheFontAndTheRestInTheChosenOne) {
  const QString pictures = QString::fromUtf8("\u241b\u240e\u240f\u240d");
  const QString latin = "$)C";
  // The default font for other text has no name; a family's bold face may lack the pictures.
  for (const char* name : {"", JapaneseFont}) {
    for (const bool styled : {false, true}) {
      SCOPED_TRACE(testing::Message() << '"' << name << "\" styled " << styled);
      FontAttributes font = box.Font();
      font.name = name;
      font.bold = font.italic = styled;
      box.SetFont(font);
      // Resolves the name as Qt does, so the empty name gives the default font's real family to
      // compare with.
      const QString chosen = QRawFont::fromFont(QFont(QString::fromUtf8(name))).familyName();
      for (const QChar character : pictures + latin) {
        SCOPED_TRACE(static_cast<int>(character.unicode()));
        const QRawFont drawing = DrawingFont(box.Widget(), character);
        EXPECT_TRUE(drawing.supportsCharacter(character));
        // A picture may come from whichever family has it, but ordinary letters must stay in the
        // chosen one.
        if (latin.contains(character)) {
          EXPECT_EQ(drawing.familyName(), chosen);
        }
      }
    }
  }
}


}  // namespace
}  // namespace tavelnor
