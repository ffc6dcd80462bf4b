#pragma once
#include <cstddef>

#include "core/messages/filter_messages.h"
#include "core/text/text.h"

namespace tavelnor {

// The notice that `count` characters of Unicode text became "?", shown by the editor and
// printed by the filter in its run's language.
Text UnfitCharactersMessage(std::size_t count,
                            MessageLanguage language = MessageLanguage::Japanese);

}  // namespace tavelnor
