/*
 * Brings clipboard text or the mouse selection into the document. Both commands share PasteFrom
 * and differ only in the Clipboard method they hand it as a member pointer.
 */
#include "document/paste.h"

#include <exception>

#include "core/messages/messages.h"
#include "core/messages/paste_error_message.h"
#include "document/incoming_text.h"
#include "document/notice.h"

namespace tavelnor {

namespace {

// Paste's road for either source of text.
void PasteFrom(Editor& editor, ClipboardText (Clipboard::*read)()) {
  // Covers the clipboard read as well as the conversion, so a failure in either ends in a notice.
  try {
    ClipboardText clipboard = (editor.platform.clipboard.*read)();
    if (clipboard.bytes.empty()) return;
    // Measures the bytes before conversion; a text of exactly IncomingTextLimit bytes still
    // passes.
    if (clipboard.bytes.size() > IncomingTextLimit) {
      ShowNotice(editor, messages::PasteTooLong, MessageIcon::Exclamation);
      return;
    }
    ConvertIncomingText(editor, std::move(clipboard.bytes), true, clipboard.unfitCharacters);
    editor.state.DocumentModified = true;
  } catch (const std::exception&) {
    ShowNotice(editor, CurrentPasteErrorMessage(), MessageIcon::Exclamation);
  }
}

}  // namespace

void Paste(Editor& editor) { PasteFrom(editor, &Clipboard::GetText); }

void PasteMouseSelection(Editor& editor) { PasteFrom(editor, &Clipboard::GetSelectionText); }

}  // namespace tavelnor
