#pragma once
// A message box with only an OK button, the way most commands tell the user something.
#include <string_view>

#include "core/messages/messages.h"
#include "document/editor_state.h"

namespace tavelnor {

void ShowNotice(Editor& editor, std::string_view text, MessageIcon icon,
                std::string_view title = messages::AppTitle);

}  // namespace tavelnor
