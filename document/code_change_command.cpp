#include "document/code_change_command.h"

#include <exception>
#include <optional>

#include "core/korean/code_change.h"
#include "core/messages/error_kinds.h"
#include "core/messages/messages.h"
#include "document/menu_controls.h"
#include "document/notice.h"
#include "document/unexpected_error.h"
#include "platform/busy_pointer.h"

namespace tavelnor {
namespace {

void SetCodeChecked(Editor& editor, DocumentCode code, bool checked) {
  editor.platform.window.SetMenuChecked(MenuCodeChange, MenuIndexOf(code), checked);
}

void CheckOnlyCodeItem(Editor& editor, DocumentCode code) {
  for (const DocumentCode item : AllDocumentCodes) SetCodeChecked(editor, item, false);
  SetCodeChecked(editor, code, true);
}

// The font of `code`, or the font for other text when there is none for that code.
const std::string& FontNameFor(const SharedState& state, DocumentCode code) {
  return state.FontNames[code].empty() ? state.FontNames[DocumentCode::Iso2022Kr]
                                       : state.FontNames[code];
}

// The message of a conversion that is refused and leaves everything as it was: a result too
// large, or a text that holds bytes of another code than the old one (nothing is wrong then but
// the text, so the program goes on). Empty for the errors that are not foreseen.
std::string_view RefusalMessage(int errorNumber) {
  switch (errorNumber) {
    case ErrOutOfMemory:
    case ErrOutOfStringSpace: return messages::TextTooLongToConvert;
    case ErrInvalidArgument: return messages::TextNotInOldCode;
    default: return {};
  }
}

}  // namespace

void ChangeCode(Editor& editor, DocumentCode code) {
  TextBox& box = editor.platform.textBox;
  const DocumentCode oldCode = editor.state.CurrentCode;
  const FontAttributes oldFont = box.Font();
  try {
    CheckOnlyCodeItem(editor, code);
    editor.state.CurrentCode = code;
    if (oldCode == code) return;
    const Text text = box.GetText();

    std::optional<BusyPointer> busy;
    Text converted;
    if (!text.empty()) {
      busy.emplace(editor.platform.window);
      converted = ConvertBetweenCodes(text, oldCode, code);
    }
    FontAttributes font = oldFont;
    font.name = FontNameFor(editor.state, code);
    box.SetFont(font);
    // What came before was in the old code: no undo may bring it back into this one.
    box.ForgetUndoHistory();
    if (text.empty()) return;
    box.SetText(converted);
  } catch (const std::exception&) {
    const std::string_view message = RefusalMessage(CurrentErrorNumber());
    if (message.empty()) UnexpectedError(editor, messages::PlaceCodeChange, CurrentErrorNumber());
    box.SetFont(oldFont);
    ShowNotice(editor, message, MessageIcon::Exclamation);
    SetCodeChecked(editor, code, false);
    editor.state.CurrentCode = oldCode;
    SetCodeChecked(editor, oldCode, true);
  }
}

}  // namespace tavelnor
