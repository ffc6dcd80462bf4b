#pragma once
// The document's multi-line text box. It holds bytes in the document's code; positions and
// lengths count the box's own units (one shown character each, so a double-byte character is
// never split), as its font's charset decides.
#include <cstddef>

#include "core/korean/font_charset.h"
#include "core/text/text.h"
#include "platform/font_attributes.h"

namespace tavelnor {

// The largest text the box holds, in bytes: the limit of every file and clipboard text that
// enters it, so whatever the editor holds it can save and open again. A placement that would
// pass it fails with ErrOutOfMemory; a typed character that would pass it is refused.
inline constexpr std::size_t TextBoxCapacity = 32000;

class TextBox {
 public:
  virtual ~TextBox() = default;

  virtual Text GetText() const = 0;
  // SetText and ReplaceSelection fail with ErrOutOfMemory, changing nothing, when the text
  // would pass Capacity(). SetText starts a new undo history: nothing before it can be undone.
  virtual void SetText(TextView text) = 0;
  virtual std::size_t LengthInUnits() const = 0;

  virtual std::size_t SelectionStart() const = 0;
  virtual std::size_t SelectionLength() const = 0;
  virtual void SetSelectionStart(std::size_t start) = 0;
  virtual void SetSelectionLength(std::size_t length) = 0;
  virtual Text SelectedText() const = 0;
  // The bytes before the selection (before the caret when nothing is selected).
  virtual Text TextBeforeSelection() const = 0;
  // Replaces the selection (inserts at the caret when nothing is selected).
  virtual void ReplaceSelection(TextView text) = 0;

  // One press of the Delete key, as the box handles it.
  virtual void PressDeleteKey() = 0;

  // Takes back the last edit (typing, a replaced selection, a deletion), if any is left.
  virtual void Undo() = 0;
  // Starts a new undo history, as SetText does, keeping the text.
  virtual void ForgetUndoHistory() = 0;

  // The box stands at the window's inner top-left corner; its size is in twips.
  virtual void SetSize(int width, int height) = 0;

  virtual FontAttributes Font() const = 0;
  virtual void SetFont(const FontAttributes& font) = 0;
  // The charset of the font, which cuts the bytes into the box's units.
  virtual FontCharset Charset() const = 0;

  virtual std::size_t Capacity() const { return TextBoxCapacity; }
};

}  // namespace tavelnor
