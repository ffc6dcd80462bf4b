/*
 * Holds the text as bytes but the selection as character units, so operations on the selection
 * turn units into byte offsets by walking the text from its start. Interface calls enter the
 * shared record first, even those that then fail. Edits work out the byte range, check the
 * capacity, keep the old text for undo and only then change the bytes. The selection is clamped to
 * the text, and edits leave it empty.
 */
#include <algorithm>
#include <string>

#include "core/messages/error_kinds.h"
#include "tests/support/scripted_platform.h"

namespace tavelnor::scripted {

Text ScriptedTextBox::GetText() const {
  record_.Add("TextBox.GetText");
  return bytes_;
}

void ScriptedTextBox::SetText(TextView text) {
  record_.Add("TextBox.SetText");
  if (failSetTextWith) Raise(*failSetTextWith);
  // Checked before anything changes, so a text that does not fit leaves the old text, selection
  // and undo history as they were.
  CheckCapacity(text.size());
  bytes_.assign(text);
  undoHistory_.clear();
  selectionStart_ = 0;
  selectionLength_ = 0;
}

std::size_t ScriptedTextBox::LengthInUnits() const {
  record_.Add("TextBox.LengthInUnits");
  return LengthInCharacters(bytes_);
}

std::size_t ScriptedTextBox::SelectionStart() const {
  record_.Add("TextBox.SelectionStart");
  return selectionStart_;
}

std::size_t ScriptedTextBox::SelectionLength() const {
  record_.Add("TextBox.SelectionLength");
  return selectionLength_;
}

void ScriptedTextBox::SetSelectionStart(std::size_t start) {
  record_.Add("TextBox.SetSelectionStart(" + std::to_string(start) + ")");
  selectionStart_ = std::min(start, LengthInCharacters(bytes_));
  // Moving the start drops the length, so a caller sets the start first and the length after it.
  selectionLength_ = 0;
}

void ScriptedTextBox::SetSelectionLength(std::size_t length) {
  record_.Add("TextBox.SetSelectionLength(" + std::to_string(length) + ")");
  // The start never lies past the last unit, so this subtraction cannot wrap around.
  selectionLength_ = std::min(length, LengthInCharacters(bytes_) - selectionStart_);
}

Text ScriptedTextBox::SelectedText() const {
  record_.Add("TextBox.SelectedText");
  const std::size_t begin = OffsetOfUnit(selectionStart_);
  return bytes_.substr(begin, OffsetOfUnit(selectionStart_ + selectionLength_) - begin);
}

Text ScriptedTextBox::TextBeforeSelection() const {
  record_.Add("TextBox.TextBeforeSelection");
  return bytes_.substr(0, OffsetOfUnit(selectionStart_));
}

void ScriptedTextBox::RememberForUndo() { undoHistory_.push_back(bytes_); }

void ScriptedTextBox::ReplaceSelection(TextView text) {
  record_.Add("TextBox.ReplaceSelection");
  const std::size_t begin = OffsetOfUnit(selectionStart_);
  const std::size_t end = OffsetOfUnit(selectionStart_ + selectionLength_);
  // The selected bytes are taken off first: in a full box of 4, replacing 1 byte with 1 gives 4 -
  // 1 + 1 = 4, which fits.
  CheckCapacity(bytes_.size() - (end - begin) + text.size());
  RememberForUndo();
  bytes_.replace(begin, end - begin, text);
  // Counted again in the new text, because an inserted lead byte can join the byte after it; the
  // caret then goes behind the joined character.
  selectionStart_ = UnitAtOrAfter(begin + text.size());
  selectionLength_ = 0;
}

void ScriptedTextBox::PressDeleteKey() {
  record_.Add("TextBox.PressDeleteKey");
  if (selectionLength_ == 0 && selectionStart_ < LengthInCharacters(bytes_)) {
    selectionLength_ = 1;
  }
  const std::size_t begin = OffsetOfUnit(selectionStart_);
  const std::size_t end = OffsetOfUnit(selectionStart_ + selectionLength_);
  // At the end of the text nothing is erased, and an entry here would make the next Undo appear to
  // do nothing.
  if (end > begin) RememberForUndo();
  bytes_.erase(begin, end - begin);
  selectionLength_ = 0;
}

void ScriptedTextBox::Undo() {
  record_.Add("TextBox.Undo");
  if (undoHistory_.empty()) return;
  bytes_ = std::move(undoHistory_.back());
  undoHistory_.pop_back();
  // The caret stays where the edit left it unless the restored text is shorter: at 4, with "ab"
  // restored, it moves to 2.
  selectionStart_ = std::min(selectionStart_, LengthInCharacters(bytes_));
  selectionLength_ = 0;
}

void ScriptedTextBox::ForgetUndoHistory() {
  record_.Add("TextBox.ForgetUndoHistory");
  undoHistory_.clear();
}

void ScriptedTextBox::SetSize(int width, int height) {
  record_.Add("TextBox.SetSize(" + std::to_string(width) + "," + std::to_string(height) + ")");
  width_ = width;
  height_ = height;
}

FontAttributes ScriptedTextBox::Font() const {
  record_.Add("TextBox.Font");
  return font_;
}

void ScriptedTextBox::SetFont(const FontAttributes& font) {
  record_.Add("TextBox.SetFont(" + font.name + ")");
  font_ = font;
}

FontCharset ScriptedTextBox::Charset() const {
  record_.Add("TextBox.Charset");
  return charset;
}

std::size_t ScriptedTextBox::Capacity() const {
  record_.Add("TextBox.Capacity");
  return capacity_;
}

void ScriptedTextBox::Select(std::size_t start, std::size_t length) {
  const std::size_t units = LengthInCharacters(bytes_);
  selectionStart_ = std::min(start, units);
  selectionLength_ = std::min(length, units - selectionStart_);
}

// With characters of 1, 2 and 1 bytes, units 0 to 3 give offsets 0, 1, 3 and 4; a larger unit also
// gives 4.
std::size_t ScriptedTextBox::OffsetOfUnit(std::size_t unit) const {
  std::size_t offset = 0;
  for (std::size_t passed = 0; passed < unit && offset < bytes_.size(); ++passed) {
    offset += CharacterWidthAt(bytes_, offset);
  }
  return offset;
}

// In that same text offset 2 lies inside the second character, and the walk steps from 1 to 3 and
// returns unit 2.
std::size_t ScriptedTextBox::UnitAtOrAfter(std::size_t offset) const {
  std::size_t unit = 0;
  for (std::size_t at = 0; at < offset && at < bytes_.size(); ++unit) {
    at += CharacterWidthAt(bytes_, at);
  }
  return unit;
}

void ScriptedTextBox::CheckCapacity(std::size_t newSize) const {
  if (newSize > capacity_) Raise(ErrOutOfMemory);
}

}  // namespace tavelnor::scripted
