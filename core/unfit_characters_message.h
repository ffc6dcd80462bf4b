#pragma once
#include <cstddef>

#include "core/text.h"

namespace tavelnor {

// The notice that `count` characters of Unicode text became "?", shown by the editor and
// printed by the filter.
Text UnfitCharactersMessage(std::size_t count);

}  // namespace tavelnor
