#include "document/paste.h"

#include <exception>

#include "core/messages.h"
#include "core/paste_error_message.h"
#include "document/incoming_text.h"
#include "document/notice.h"

namespace tavelnor {

void Paste(Editor& editor) {
  try {
    ClipboardText clipboard = editor.platform.clipboard.GetText();
    if (clipboard.bytes.empty()) return;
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

}  // namespace tavelnor
