#pragma once
// The widget of the document's text box. It hands every typed character to the key-press
// handler before it acts on it, inserts only what the text box accepts, leaves the menu's Ctrl
// shortcuts to the menu, deletes nothing by the toolkit's own word and line shortcuts, and never
// takes text in past the commands: no paste of its own, no drop, no drag of its selection out of
// it. The middle button pastes through the commands; Enter breaks the line as the document
// does; the mouse's selection carries the bytes as Copy does.
#include <QPlainTextEdit>
#include <functional>

namespace tavelnor {

class HangulEdit : public QPlainTextEdit {
 public:
  struct Hooks {
    std::function<void(char32_t character)> characterTyped;  // before the box acts on it
    std::function<bool(const QString& text)> accepts;        // the box may insert this text
    std::function<QString()> lineBreak;                      // what Enter inserts
    std::function<void()> middleClicked;                     // after the caret went there
    std::function<QMimeData*()> selectionData;               // the selection, as Copy gives it
  };

  HangulEdit(Hooks hooks, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void ReportTyped(const QString& text);

  Hooks hooks_;
};

}  // namespace tavelnor
