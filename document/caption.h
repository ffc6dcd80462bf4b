#pragma once
// The window caption, which names the document.
#include <string>
#include <string_view>

#include "document/editor_state.h"

namespace tavelnor {

// `text` with the single-byte letters A to Z made a to z and every other byte kept. Paths and
// captions are UTF-8, in which no byte of a multi-byte character lies in A to Z, so those
// characters stay whole.
std::string LowerCaseLetters(std::string_view text);

// "Tavelnor - [" + the name in lower case + "]", also for an empty name.
void ShowNamedCaption(Editor& editor, std::string_view fileName);
// "Tavelnor - (無題)".
void ShowUntitledCaption(Editor& editor);

}  // namespace tavelnor
