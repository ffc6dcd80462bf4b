#pragma once
// The document's text box: the bytes of the document shown through the display codec of its
// font's charset, one shown character per unit. What the widget holds is the truth; bytes are
// encoded from it when a command asks, and decoded afresh only when text is set or the font's
// charset changes.
#include <functional>

#include "core/korean/display_codec.h"
#include "core/korean/readable_text.h"
#include "platform/qt/hangul_edit.h"
#include "platform/qt/screen_fonts.h"
#include "platform/text_box.h"

namespace tavelnor {

class QtTextBox : public TextBox {
 public:
  // `keyPressed` gets every typed character, as its code in the font's charset (its byte, or
  // 256 * lead + trail; a character the charset cannot hold comes as its Unicode value).
  // `middleClicked` runs after a click of the middle button placed the caret.
  QtTextBox(QWidget* parent, const ScreenFontCatalog& fonts, std::function<void(int)> keyPressed,
            std::function<void()> middleClicked = {});

  Text GetText() const override;
  void SetText(TextView text) override;
  std::size_t LengthInUnits() const override;

  std::size_t SelectionStart() const override;
  std::size_t SelectionLength() const override;
  void SetSelectionStart(std::size_t start) override;
  void SetSelectionLength(std::size_t length) override;
  Text SelectedText() const override;
  Text TextBeforeSelection() const override;
  void ReplaceSelection(TextView text) override;

  void PressDeleteKey() override;
  void Undo() override;
  void ForgetUndoHistory() override;
  void SetSize(int width, int height) override;

  FontAttributes Font() const override { return font_; }
  void SetFont(const FontAttributes& font) override;

  FontCharset Charset() const override { return charset_; }
  // How the selection reads to other programs, for the selection the mouse makes (X11's
  // primary selection), which then carries the bytes as Copy does; unset, it carries the shown
  // text.
  void SetSelectionReading(std::function<TextReading()> reading) {
    selectionReading_ = std::move(reading);
  }
  // True when typing `text` would insert it: every character is one the charset holds.
  bool Accepts(const QString& text) const;

  HangulEdit& Widget() const { return *edit_; }

 private:
  Text Encode(const QString& shown) const;
  QString Decode(TextView bytes) const;
  void CheckCapacity(std::size_t bytes) const;
  // The length of the text once `bytes` of text stand in place of the selection.
  std::size_t SizeInPlaceOfSelection(std::size_t bytes) const;
  int KeyCode(char32_t character) const;
  // What Enter inserts: a lone LF in a document whose line ends are all LF, else CR LF.
  QString LineBreak() const;
  QMimeData* SelectionData() const;

  const ScreenFontCatalog& fonts_;
  std::function<void(int)> keyPressed_;
  std::function<void()> middleClicked_;
  std::function<TextReading()> selectionReading_;
  HangulEdit* edit_;
  FontCharset charset_ = FontCharset::Japanese;
  FontAttributes font_;
};

}  // namespace tavelnor
