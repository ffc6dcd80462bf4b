/*
 * Lets the conversion code question and inform the user through the ConversionPrompts interface,
 * with the editor's message boxes behind it. ConvertIncomingText makes one for each conversion.
 */
#include "document/message_box_prompts.h"

#include <string>

#include "core/messages/messages.h"
#include "document/notice.h"

namespace tavelnor {

bool MessageBoxPrompts::AskAssumeHangulOnly() {
  // Only Yes gives true; any other answer counts as a refusal.
  return editor_.platform.messageBox.Show(
             MessageRequest{.text = std::string(messages::AssumeHangulOnlyQuestion),
                            .icon = MessageIcon::Exclamation,
                            .buttons = MessageButtons::YesNo,
                            .defaultButton = MessageAnswer::Yes,
                            .title = std::string(messages::AppTitle)}) == MessageAnswer::Yes;
}

void MessageBoxPrompts::ReportUnconvertibleCharacters() {
  ShowNotice(editor_, messages::UnconvertibleCharacters, MessageIcon::Exclamation);
}

}  // namespace tavelnor
