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

void CheckOnlyCodeItem(Editor& editor, int index) {
  for (int item = CodeShiftKs; item <= CodeIso2022Kr; ++item) {
    editor.platform.window.SetMenuChecked(MenuCodeChange, item, false);
  }
  editor.platform.window.SetMenuChecked(MenuCodeChange, index, true);
}

// The font of `code`, or the font for other text when there is none for that code.
const std::string& FontNameFor(const SharedState& state, int code) {
  return state.FontNames[code].empty() ? state.FontNames[CodeIso2022Kr] : state.FontNames[code];
}

}  // namespace

void mnuCodeChange_Click(Editor& editor, int index) {
  TextBox& box = editor.platform.textBox;
  const int oldCode = editor.state.CurrentCode;
  const FontAttributes oldFont = box.Font();
  try {
    CheckOnlyCodeItem(editor, index);
    editor.state.CurrentCode = index;
    if (oldCode == index) return;
    const Text text = box.GetText();

    std::optional<BusyPointer> busy;
    Text converted;
    if (!text.empty()) {
      busy.emplace(editor.platform.window);
      converted = ConvertBetweenCodes(text, static_cast<DocumentCode>(oldCode),
                                      static_cast<DocumentCode>(index));
    }
    FontAttributes font = oldFont;
    font.name = FontNameFor(editor.state, index);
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
    editor.platform.window.SetMenuChecked(MenuCodeChange, index, false);
    editor.state.CurrentCode = oldCode;
    editor.platform.window.SetMenuChecked(MenuCodeChange, oldCode, true);
  }
}

}  // namespace tavelnor
