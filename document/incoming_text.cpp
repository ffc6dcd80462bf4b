/*
 * Takes incoming text through conversion into the text box and then tells the user what was lost
 * or looks doubtful. The conversion mode and the document's code come from the shared state. A
 * refusal returns before the box is touched, and the notices about placed text come after
 * placement.
 */
#include "document/incoming_text.h"

#include <utility>
#include <variant>

#include "core/incoming_road.h"
#include "core/korean/japanese_text.h"
#include "core/text/line_ends.h"
#include "core/messages/messages.h"
#include "core/messages/unfit_characters_message.h"
#include "document/message_box_prompts.h"
#include "document/notice.h"
#include "platform/busy_pointer.h"

namespace tavelnor {

FileForm ConvertIncomingText(Editor& editor, Text text, bool intoSelection,
                                 std::size_t unfitBefore) {
  BusyPointer busy(editor.platform.window);
  MessageBoxPrompts prompts(editor);
  const IncomingContext context{.conversionMode = editor.state.ConversionMode,
                                .currentCode = editor.state.CurrentCode,
                                .convDatPath = editor.state.ConvDatPath,
                                .prompts = &prompts};
  // Without a special conversion the road detects the incoming bytes as they are.
  const bool looksJapanese = context.conversionMode == SpecialConversion::None &&
                             IsPlainlyShiftJisJapanese(text);
  // Moves `text` away, so the Japanese check above has to run first.
  IncomingConversion result = TakeIncomingRoad(std::move(text), context);
  switch (result.refusal) {
    case IncomingRefusal::NotSevenBit:
      ShowNotice(editor, messages::NotSevenBit, MessageIcon::None);
      return FileForm::DocumentCode;
    case IncomingRefusal::NotQuotedPrintable:
      ShowNotice(editor, messages::NotQuotedPrintable, MessageIcon::None);
      return FileForm::DocumentCode;
    case IncomingRefusal::None:
      break;
  }
  // Both refusals have returned by now; std::get would throw if the result held something other
  // than a Text.
  Text& converted = std::get<Text>(result.text);
  TextBox& box = editor.platform.textBox;
  if (intoSelection) {
    // Looks at the whole document, not just the selection, and must do so before the replacement
    // changes it.
    if (HasOnlyLfLineEnds(box.GetText())) converted = WithLfLineEnds(std::move(converted));
    box.ReplaceSelection(converted);
  } else {
    box.SetText(converted);
  }
  // Adds both sources into one notice: 2 characters lost before the call and 3 on the road are
  // reported as 5.
  if (const std::size_t unfit = unfitBefore + result.unfitCharacters; unfit > 0) {
    ShowNotice(editor, UnfitCharactersMessage(unfit), MessageIcon::Exclamation);
  }
  if (looksJapanese && !result.cameAsUtf8 && result.kind == KoreanCode::ShiftKs) {
    Text notice(messages::JapaneseTextNoticed);
    notice.append(CrLf).append(messages::PasteUseShiftJis);
    ShowNotice(editor, notice, MessageIcon::Information);
  }
  return result.cameAsUtf8 ? FileForm::Utf8 : FileForm::DocumentCode;
}

}  // namespace tavelnor
