#pragma once
#include "core/text/text.h"

namespace tavelnor {

// Every byte 0xA0 becomes a space; nothing else changes.
Text ReplaceA0WithSpace(Text text);

}  // namespace tavelnor
