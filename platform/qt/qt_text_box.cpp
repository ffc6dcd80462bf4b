/*
 * Carries text between a Qt edit widget and the document's bytes. Bytes that are placed are
 * decoded for display, and questions about text, length or selection are answered from the
 * widget's present contents. The charset governs both directions, so contents must be encoded
 * under the same charset they were decoded with; a font change is the one step that switches it,
 * and it re-decodes the text as it does. Placements check the byte capacity before they touch the
 * widget, while typing is judged through a callback given to the widget.
 */
#include "platform/qt/qt_text_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QTextBlock>

#include "core/messages/error_kinds.h"
#include "core/text/line_ends.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/document_units.h"
#include "platform/qt/text_font.h"
#include "platform/qt/twips.h"
#include "platform/qt/widget_dpi.h"

namespace tavelnor {
namespace {

// Control Pictures and the code points of unmapped units only show bytes; typed, they would
// put a control byte or a stray byte into the document.
bool IsShowingOnly(char32_t character) {
  // The first range covers 0x20 pictures, one for each control code below 0x20. The second has no
  // upper end: everything from FirstUnmappedUnit on is refused.
  return (character >= FirstControlPicture && character < FirstControlPicture + 0x20) ||
         character >= FirstUnmappedUnit;
}

// What typing `typed` puts into the text: the editing keys (Backspace, Delete, Escape and the
// other control characters but Tab and Enter) put nothing there, so the capacity never
// refuses them.
std::u32string InsertedPart(std::u32string_view typed) {
  std::u32string inserted;
  for (const char32_t character : typed) {
    const bool edits = (character < 0x20 && character != U'\t' && character != U'\r' &&
                        character != U'\n') ||
                       character == 0x7F;
    // Typing "a" followed by Backspace (0x08) leaves "a"; Backspace alone leaves an empty string,
    // which Accepts counts as zero bytes.
    if (!edits) inserted.push_back(character);
  }
  return inserted;
}

}  // namespace

QtTextBox::QtTextBox(QWidget* parent, const ScreenFontCatalog& fonts,
                     std::function<void(int)> keyPressed, std::function<void()> middleClicked)
    : fonts_(fonts), keyPressed_(std::move(keyPressed)), middleClicked_(std::move(middleClicked)) {
  edit_ = new HangulEdit({.characterTyped = [this](char32_t character) {
                            keyPressed_(KeyCode(character));
                          },
                          .accepts = [this](const QString& text) { return Accepts(text); },
                          .lineBreak = [this] { return LineBreak(); },
                          .middleClicked =
                              [this] {
                                // The callback is optional, and calling an empty std::function
                                // throws.
                                if (middleClicked_) middleClicked_();
                              },
                          .selectionData = [this] { return SelectionData(); }},
                         parent);
  // The font the box has before the program chooses one.
  font_.name = "FixedSys";
  // Must come after edit_ is created, since SetFont works on the widget. It also fills in a
  // missing size and picks the charset.
  SetFont(font_);
}

Text QtTextBox::Encode(const QString& shown) const {
  const std::u32string text = shown.toStdU32String();
  // The widget only ever holds what decoding or accepted typing put there, so nothing is
  // refused; should a character be, it becomes "?" rather than cutting the text short.
  Text bytes;
  // Each refusal drops at least one character, so the loop ends. If index 2 of five characters is
  // refused, "?" takes its place and the last two are encoded in the next round.
  for (std::u32string_view rest = text; !rest.empty();) {
    DisplayEncoding encoded = EncodeForDisplay(charset_, rest);
    bytes += encoded.bytes;
    if (!encoded.refusedIndex) break;
    bytes += '?';
    rest.remove_prefix(*encoded.refusedIndex + 1);
  }
  return bytes;
}

QString QtTextBox::Decode(TextView bytes) const {
  return QString::fromStdU32String(DecodeForDisplay(charset_, bytes));
}

void QtTextBox::CheckCapacity(std::size_t bytes) const {
  // Exactly the capacity still fits: 32000 bytes pass and 32001 raise. Callers run this first, so
  // a failure leaves the text and its undo history untouched.
  if (bytes > Capacity()) Raise(ErrOutOfMemory);
}

std::size_t QtTextBox::SizeInPlaceOfSelection(std::size_t bytes) const {
  // Counted in bytes, not units, as the capacity is. With 31990 bytes of which 20 are selected, 30
  // new bytes give 32000.
  return GetText().size() - SelectedText().size() + bytes;
}

int QtTextBox::KeyCode(char32_t character) const {
  if (character < 0x80) return static_cast<int>(character);
  const DisplayEncoding encoded = EncodeForDisplay(charset_, std::u32string_view(&character, 1));
  if (encoded.refusedIndex || encoded.bytes.empty()) return static_cast<int>(character);
  int code = 0;
  // Read as unsigned char, since a signed byte above 0x7F would count as negative. The bytes 0xB0
  // 0xA1 give 176 * 256 + 161 = 45217.
  for (const unsigned char byte : encoded.bytes) code = code * 256 + byte;
  return code;
}

QString QtTextBox::LineBreak() const {
  // Decided from the whole text at each call, so it follows the text as it stands now. Either line
  // end is a single character here, hence one unit even for CR LF.
  const char32_t lineBreak = HasOnlyLfLineEnds(GetText()) ? DisplayLoneLineFeed : DisplayLineBreak;
  return QString::fromUcs4(&lineBreak, 1);
}

QMimeData* QtTextBox::SelectionData() const {
  if (!selectionReading_) return nullptr;
  return ClipboardData(SelectedText(), selectionReading_());
}

bool QtTextBox::Accepts(const QString& text) const {
  const std::u32string typed = text.toStdU32String();
  for (const char32_t character : typed) {
    if (IsShowingOnly(character)) return false;
  }
  // One character outside the charset refuses the whole of `text`; nothing is inserted in part.
  if (EncodeForDisplay(charset_, typed).refusedIndex) return false;
  // Typing replaces the selection; past the capacity it is refused like a placement.
  const std::size_t inserted = EncodeForDisplay(charset_, InsertedPart(typed)).bytes.size();
  // In a full box without a selection, "a" would make 32001 bytes and is refused, while Backspace
  // inserts nothing and passes.
  return inserted == 0 || SizeInPlaceOfSelection(inserted) <= Capacity();
}

// The raw text keeps no-break spaces; toPlainText would turn them into ordinary spaces and so
// change the bytes.
Text QtTextBox::GetText() const { return Encode(edit_->document()->toRawText()); }

void QtTextBox::SetText(TextView text) {
  CheckCapacity(text.size());
  // setPlainText also clears the undo history, which gives the new start TextBox promises.
  edit_->setPlainText(Decode(text));
}

std::size_t QtTextBox::LengthInUnits() const { return UnitCount(*edit_->document()); }

std::size_t QtTextBox::SelectionStart() const {
  return UnitOfPosition(*edit_->document(), edit_->textCursor().selectionStart());
}

std::size_t QtTextBox::SelectionLength() const {
  const QTextCursor cursor = edit_->textCursor();
  const QTextDocument& document = *edit_->document();
  // Both ends are converted before subtracting, because Qt positions count UTF-16 code units
  // rather than the box's units.
  return UnitOfPosition(document, cursor.selectionEnd()) -
         UnitOfPosition(document, cursor.selectionStart());
}

void QtTextBox::SetSelectionStart(std::size_t start) {
  QTextCursor cursor = edit_->textCursor();
  // Moving without KeepAnchor drops any selection, so a caller sets the start first and the length
  // after it.
  cursor.setPosition(PositionOfUnit(*edit_->document(), start));
  edit_->setTextCursor(cursor);
}

void QtTextBox::SetSelectionLength(std::size_t length) {
  const QTextDocument& document = *edit_->document();
  const std::size_t start = SelectionStart();
  // A length past the end is cut: start 8 and length 10 in a text of 12 units select 4.
  const std::size_t end = std::min(start + length, UnitCount(document));
  QTextCursor cursor = edit_->textCursor();
  cursor.setPosition(PositionOfUnit(document, start));
  cursor.setPosition(PositionOfUnit(document, end), QTextCursor::KeepAnchor);
  edit_->setTextCursor(cursor);
}

Text QtTextBox::SelectedText() const { return Encode(edit_->textCursor().selectedText()); }

Text QtTextBox::TextBeforeSelection() const {
  // A separate cursor starts at position 0, so stretching it to the selection's start leaves the
  // user's caret and selection alone.
  QTextCursor before(edit_->document());
  before.setPosition(edit_->textCursor().selectionStart(), QTextCursor::KeepAnchor);
  return Encode(before.selectedText());
}

void QtTextBox::ReplaceSelection(TextView text) {
  CheckCapacity(SizeInPlaceOfSelection(text.size()));
  QTextCursor cursor = edit_->textCursor();
  // An edit block of its own: undone alone, never merged with the typing around it.
  cursor.beginEditBlock();
  cursor.insertText(Decode(text));
  cursor.endEditBlock();
  // textCursor() returned a copy; the widget's own caret moves behind the inserted text only when
  // the copy is set.
  edit_->setTextCursor(cursor);
  edit_->ensureCursorVisible();
}

void QtTextBox::PressDeleteKey() {
  // Posted, not sent: the deletion happens when the event loop delivers the event, so text read
  // right after this call is still the old one. The queue takes ownership of the events.
  QCoreApplication::postEvent(edit_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Delete,
                                                   Qt::NoModifier));
  QCoreApplication::postEvent(edit_, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Delete,
                                                   Qt::NoModifier));
}

void QtTextBox::Undo() { edit_->undo(); }

void QtTextBox::ForgetUndoHistory() { edit_->document()->clearUndoRedoStacks(); }

void QtTextBox::SetSize(int width, int height) {
  const double dpi = LogicalDpi(*edit_);
  // At 96 dpi a width of 7200 twips becomes 7200 * 96 / 1440 = 480 pixels.
  edit_->setGeometry(0, 0, TwipsToPixels(width, dpi), TwipsToPixels(height, dpi));
}

void QtTextBox::SetFont(const FontAttributes& font) {
  font_ = font;
  if (font_.size <= 0) font_.size = FallbackFontSize;
  const ScreenFont* installed = fonts_.Find(font.name);
  const FontCharset charset =
      installed ? installed->font.charset : FontCharset::Japanese;
  // Skipped while the charset stays, so a change of size or colour alone does not reset the text
  // and its undo history.
  if (charset != charset_) {
    // The same bytes, cut into the new charset's units; the selection keeps its bytes.
    const Text bytes = GetText();
    const QTextCursor cursor = edit_->textCursor();
    const DisplayUnitMap oldUnits(charset_, bytes);
    // Units differ between charsets but byte offsets do not. If two double-byte characters become
    // four single units, a selection of the second one is bytes 2 to 4 and then units 2 to 4.
    const std::size_t start =
        oldUnits.ByteOffsetOfUnit(UnitOfPosition(*edit_->document(), cursor.selectionStart()));
    const std::size_t end =
        oldUnits.ByteOffsetOfUnit(UnitOfPosition(*edit_->document(), cursor.selectionEnd()));
    // Switched only after the bytes and offsets were taken under the old charset; earlier, GetText
    // would encode the old characters with the wrong one.
    charset_ = charset;
    edit_->setPlainText(Decode(bytes));
    const DisplayUnitMap newUnits(charset_, bytes);
    QTextCursor moved = edit_->textCursor();
    moved.setPosition(PositionOfUnit(*edit_->document(), newUnits.UnitAtByteOffset(start)));
    moved.setPosition(PositionOfUnit(*edit_->document(), newUnits.UnitAtByteOffset(end)),
                      QTextCursor::KeepAnchor);
    edit_->setTextCursor(moved);
  }
  edit_->setFont(ToQFont(font_, fonts_));
  QPalette palette = edit_->palette();
  // The fallback colour comes from the application's palette, since the widget's own may still
  // hold the colour of the previous font.
  palette.setColor(QPalette::Text,
                   ToQColor(font_.color, QApplication::palette().color(QPalette::Text)));
  edit_->setPalette(palette);
}

}  // namespace tavelnor
