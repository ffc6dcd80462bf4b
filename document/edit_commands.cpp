/*
 * Carries out the edit commands on the text box and the clipboard. Cut and Copy share
 * CopySelection, whose false result keeps Cut from changing the text or the modified flag when
 * nothing is selected. InsertQuoteMarks rewrites the whole text and turns an exception into a
 * notice.
 */
#include "document/edit_commands.h"

#include <exception>

#include "core/messages/error_kinds.h"
#include "core/messages/messages.h"
#include "core/messages/numbered_error_message.h"
#include "document/notice.h"
#include "document/quote_marks.h"
#include "platform/busy_pointer.h"

namespace tavelnor {
namespace {

// Puts the selection on the clipboard; false when nothing is selected.
bool CopySelection(Editor& editor) {
  const Text selected = editor.platform.textBox.SelectedText();
  if (selected.empty()) return false;
  editor.platform.clipboard.Clear();
  editor.platform.clipboard.SetText(selected);
  return true;
}

Text QuoteFailureMessage(int errorNumber) {
  if (errorNumber == ErrOutOfMemory || errorNumber == ErrOutOfStringSpace) {
    return Text(messages::TextTooLong);
  }
  return NumberedErrorMessage(errorNumber);
}

}  // namespace

void Cut(Editor& editor) {
  if (!CopySelection(editor)) return;
  editor.platform.textBox.ReplaceSelection("");
  editor.state.DocumentModified = true;
}

void Copy(Editor& editor) { CopySelection(editor); }

void Delete(Editor& editor) { editor.platform.textBox.PressDeleteKey(); }

void SelectAll(Editor& editor) {
  TextBox& box = editor.platform.textBox;
  box.SetSelectionStart(0);
  // The box counts in its own units, so a byte count of the text would not do here.
  box.SetSelectionLength(box.LengthInUnits());
}

void Undo(Editor& editor) {
  editor.platform.textBox.Undo();
  editor.state.DocumentModified = true;
}

void InsertQuoteMarks(Editor& editor) {
  const Text text = editor.platform.textBox.GetText();
  // QuoteEveryLine puts a prefix before the first byte, so an empty document would otherwise
  // become "> ".
  if (text.empty()) return;
  try {
    // Lives only inside the try block, so it is destroyed before the handler shows its notice.
    BusyPointer busy(editor.platform.window);
    editor.platform.textBox.SetText(QuoteEveryLine(text));
  } catch (const std::exception&) {
    ShowNotice(editor, QuoteFailureMessage(CurrentErrorNumber()), MessageIcon::Exclamation);
  }
}

}  // namespace tavelnor
