#pragma once
#include <span>

#include "core/text/text.h"

namespace tavelnor {

// Every byte 0xA0 becomes a space; nothing else changes.
Text ReplaceA0WithSpace(Text text);

// The same in bytes held elsewhere.
void ReplaceA0WithSpace(std::span<char> bytes);

}  // namespace tavelnor
