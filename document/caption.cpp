/*
 * Builds the window caption and hands it to the platform window, a file name being put in lower
 * case between two fixed parts.
 */
#include "document/caption.h"

#include "core/messages/messages.h"

namespace tavelnor {

std::string LowerCaseLetters(std::string_view text) {
  std::string lowered(text);
  for (char& byte : lowered) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  return lowered;
}

void ShowNamedCaption(Editor& editor, std::string_view fileName) {
  std::string caption(messages::CaptionNamedBegin);
  // Only the name is lowered, so the fixed parts keep their capitals.
  caption.append(LowerCaseLetters(fileName)).append(messages::CaptionNamedEnd);
  editor.platform.window.SetCaption(caption);
}

void ShowUntitledCaption(Editor& editor) {
  editor.platform.window.SetCaption(std::string(messages::CaptionUntitled));
}

}  // namespace tavelnor
