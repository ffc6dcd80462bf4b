/*
 * Wraps the message box for texts that need no answer, so the result of Show is dropped and the
 * text and title views are copied into strings for the request.
 */
#include "document/notice.h"

#include <string>

namespace tavelnor {

void ShowNotice(Editor& editor, std::string_view text, MessageIcon icon, std::string_view title) {
  editor.platform.messageBox.Show(MessageRequest{.text = std::string(text),
                                                 .icon = icon,
                                                 .buttons = MessageButtons::Ok,
                                                 .defaultButton = MessageAnswer::Ok,
                                                 .title = std::string(title)});
}

}  // namespace tavelnor
