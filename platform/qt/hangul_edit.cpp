#include "platform/qt/hangul_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tavelnor {
namespace {

constexpr char16_t DeleteCharacter = 0x7F;

// A Ctrl+letter may be a menu shortcut; the widget's own use of it must not come first.
bool IsCtrlLetter(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers =
      key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return modifiers == Qt::ControlModifier && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
}

// The clipboard keys the widget knows besides the menu's Ctrl+X, Ctrl+C, Ctrl+V (Shift+Delete,
// Ctrl+Insert, Shift+Insert): they would move text past the edit commands.
bool IsClipboardKey(const QKeyEvent& key) {
  return key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Copy) ||
         key.matches(QKeySequence::Paste);
}

// The toolkit's own deleting shortcuts, which no menu item claims and the system's edit box does
// not have: a word (Ctrl+Backspace, Ctrl+Delete), to the end of the line (Ctrl+K under X11), and
// the Delete and Backspace actions bound to other keys (Ctrl+D under X11). The Delete and
// Backspace keys themselves stay.
bool IsToolkitDeletingShortcut(const QKeyEvent& key) {
  return key.matches(QKeySequence::DeleteStartOfWord) ||
         key.matches(QKeySequence::DeleteEndOfWord) || key.matches(QKeySequence::DeleteEndOfLine) ||
         (key.matches(QKeySequence::Delete) && key.key() != Qt::Key_Delete) ||
         (key.matches(QKeySequence::Backspace) && key.key() != Qt::Key_Backspace);
}

}  // namespace

HangulEdit::HangulEdit(Hooks hooks, QWidget* parent)
    : QPlainTextEdit(parent), hooks_(std::move(hooks)) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The window shows the menu of the edit commands in place of the toolkit's own.
  setContextMenuPolicy(Qt::CustomContextMenu);
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
  setFrameShape(QFrame::NoFrame);
}

bool HangulEdit::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && IsCtrlLetter(*static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  return QPlainTextEdit::event(event);
}

void HangulEdit::ReportTyped(const QString& text) {
  for (const char32_t character : text.toUcs4()) hooks_.characterTyped(character);
}

void HangulEdit::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Delete edits but types no character.
  if (event->key() != Qt::Key_Delete && !text.isEmpty() && text.front() != DeleteCharacter) {
    ReportTyped(text);
  }
  if (IsClipboardKey(*event) || IsToolkitDeletingShortcut(*event)) return;
  if (!text.isEmpty() && !hooks_.accepts(text)) {
    QApplication::beep();
    return;
  }
  // Enter, with Shift or without, inserts the document's own line break, an edit of its own
  // (a lone LF would otherwise join the typing around it in one undo).
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(hooks_.lineBreak());
    cursor.endEditBlock();
    ensureCursorVisible();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void HangulEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (commit.isEmpty()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  ReportTyped(commit);
  QString accepted;
  bool refused = false;
  for (const char32_t character : commit.toUcs4()) {
    const QString one = QString::fromUcs4(&character, 1);
    // Asked with what is already accepted, so that the capacity counts the whole commit.
    if (hooks_.accepts(accepted + one)) {
      accepted += one;
    } else {
      refused = true;
    }
  }
  if (refused) QApplication::beep();
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(accepted, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&filtered);
}

// A press inside the selection would start dragging it, and a drop elsewhere would take the
// text out of the document past the edit commands; the press places the caret instead.
void HangulEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    setTextCursor(cursorForPosition(event->position().toPoint()));
    hooks_.middleClicked();
    return;
  }
  QTextCursor cursor = textCursor();
  if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) &&
      cursor.hasSelection()) {
    cursor.clearSelection();
    setTextCursor(cursor);
  }
  QPlainTextEdit::mousePressEvent(event);
}

// The toolkit would place the caret again on the middle button's release, before what the
// press pasted.
void HangulEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) return;
  QPlainTextEdit::mouseReleaseEvent(event);
}

bool HangulEdit::canInsertFromMimeData(const QMimeData*) const { return false; }

QMimeData* HangulEdit::createMimeDataFromSelection() const {
  if (QMimeData* data = hooks_.selectionData()) return data;
  return QPlainTextEdit::createMimeDataFromSelection();
}

void HangulEdit::insertFromMimeData(const QMimeData*) {}

}  // namespace tavelnor
