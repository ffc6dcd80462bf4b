/*
 * Converts an incoming text into the document's code first and touches the text box only
 * afterwards. The editor's mode, code and table path go into a context that points at the prompts
 * object on this stack frame, so the converter can ask the user while it works. A refusal ends in
 * its own notice with the selection intact.
 */
#include "document/incoming_text.h"

#include <utility>

#include "core/incoming_road.h"
#include "core/messages.h"
#include "core/unfit_characters_message.h"
#include "document/message_box_prompts.h"
#include "document/notice.h"
#include "platform/busy_pointer.h"

namespace tavelnor {

void ConvertIncomingText(Editor& editor, Text text, bool intoSelection, std::size_t unfitBefore) {
  BusyPointer busy(editor.platform.window);
  MessageBoxPrompts prompts(editor);
  const IncomingContext context{.conversionMode = editor.state.ConversionMode,
                                .currentCode = editor.state.CurrentCode,
                                .convDatPath = editor.state.ConvDatPath,
                                .prompts = &prompts};
  const IncomingConversion result = ConvertIncoming(std::move(text), context);
  switch (result.refusal) {
    case IncomingRefusal::NotSevenBit:
      ShowNotice(editor, messages::NotSevenBit, MessageIcon::None);
      return;
    case IncomingRefusal::NotQuotedPrintable:
      ShowNotice(editor, messages::NotQuotedPrintable, MessageIcon::None);
      return;
    case IncomingRefusal::None:
      break;
  }
  if (intoSelection) {
    editor.platform.textBox.ReplaceSelection(result.text);
  } else {
    editor.platform.textBox.SetText(result.text);
  }
  // The two counts are added so that one notice covers both steps: 2 characters lost before this
  // call and 3 during the conversion are reported as 5.
  if (const std::size_t unfit = unfitBefore + result.unfitCharacters; unfit > 0) {
    ShowNotice(editor, UnfitCharactersMessage(unfit), MessageIcon::Exclamation);
  }
}

}  // namespace tavelnor
