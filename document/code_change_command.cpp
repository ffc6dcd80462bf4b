#include "document/code_change_command.h"

#include <exception>
#include <optional>

#include "core/code_change.h"
#include "core/error_kinds.h"
#include "core/messages.h"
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
    if (text.empty()) return;
    box.SetText(converted);
  } catch (const std::exception&) {
    const int errorNumber = CurrentErrorNumber();
    if (errorNumber != ErrOutOfMemory && errorNumber != ErrOutOfStringSpace) {
      UnexpectedError(editor, messages::PlaceCodeChange, errorNumber);
    }
    box.SetFont(oldFont);
    ShowNotice(editor, messages::TextTooLongToConvert, MessageIcon::Exclamation);
    SetCodeChecked(editor, code, false);
    editor.state.CurrentCode = oldCode;
    SetCodeChecked(editor, oldCode, true);
  }
}

}  // namespace tavelnor
