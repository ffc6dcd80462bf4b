// What other programs read from the clipboard after Copy and Cut in the editor itself.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "document/edit_commands.h"
#include "editor/tavelnor_application.h"
#include "tests/qt/text_box_fixture.h"

namespace tavelnor {
namespace {

// 가 한, CR LF, A as ISO-2022-KR, as Code Change writes it.
const Text IsoDocument = "\x1B$)C\r\n\x0E\x30\x21\x0F \x0E\x47\x51\x0F\r\nA";

// Runs the real editor application and reads the system clipboard as another program would. The
// application is declared before the editor reference because members are initialised in that
// order and the reference comes from it.
class CopyForOtherProgramsTest : public testing::Test {
 protected:
  CopyForOtherProgramsTest() {
    editor.state.CurrentCode = DocumentCode::Iso2022Kr;
    editor.platform.textBox.SetText(IsoDocument);
  }

  void Select(std::size_t start, std::size_t length) {
    editor.platform.textBox.SetSelectionStart(start);
    editor.platform.textBox.SetSelectionLength(length);
  }

  static QString PlainText() { return QGuiApplication::clipboard()->mimeData()->text(); }

  TavelnorApplication application{TestFonts(), {}};
  Editor& editor = application.TheEditor();
};

// A line end counts as one unit here: the designator takes units 0 to 3, its line end 4, and the
// first 0x0E is unit 5. Unit 11 is therefore the first byte of 한, after the 0x0E at 10. That
// selection holds no shift code to open it, and 0x47 0x51 alone would read as "GQ", so Copy has to
// take the state from the text before the selection.
TEST_F(CopyForOtherProgramsTest, CopyFromAnIsoDocumentGivesTheHangulNotTheShiftSymbols) {
  const struct {
    const char* name;
    std::size_t start;
    std::size_t length;
    QString text;
  } cases[] = {
      // Units: the designator's four bytes, CR LF, then one unit a byte.
      {"WholeDocument", 0, 16, QString::fromUtf8("가 한\nA")},
      {"StartingInsideASection", 11, 5, QString::fromUtf8("한\nA")},
      {"StartingOutsideASection", 8, 5, QString::fromUtf8(" 한")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.start, c.length);
    Copy(editor);
    const QString text = PlainText();
    EXPECT_EQ(text, c.text);
    // These are the Unicode pictures for escape, shift out and shift in, which must not appear in
    // the copied text.
    for (const char16_t picture : {u'\u241B', u'\u240E', u'\u240F'}) {
      EXPECT_FALSE(text.contains(QChar(picture)));
    }
  }
}

TEST_F(CopyForOtherProgramsTest, CutGivesTheSameTextAndTheExactBytesStayForPaste) {
  Select(11, 5);
  Cut(editor);
  EXPECT_EQ(PlainText(), QString::fromUtf8("한\nA"));
  // The editor's own clipboard keeps the raw bytes, including the closing 0x0F without its opening
  // 0x0E, while other programs get the converted text.
  EXPECT_EQ(editor.platform.clipboard.GetText().bytes, "\x47\x51\x0F\r\nA");
  EXPECT_EQ(editor.platform.textBox.GetText(), "\x1B$)C\r\n\x0E\x30\x21\x0F \x0E");
}

TEST_F(CopyForOtherProgramsTest, CopyFromAKsDocumentGivesItsHangul) {
  editor.state.CurrentCode = DocumentCode::Ks;
  // The font is read, renamed and set back so that its other attributes stay. In this document a
  // Hangul character is one unit, so three units cover both characters and the line end.
  FontAttributes font = editor.platform.textBox.Font();
  font.name = KsFont;
  editor.platform.textBox.SetFont(font);
  editor.platform.textBox.SetText("\xB0\xA1\n\xC7\xD1");
  Select(0, 3);
  Copy(editor);
  EXPECT_EQ(PlainText(), QString::fromUtf8("가\n한"));
}

}  // namespace
}  // namespace tavelnor
