#include "core/messages/unfit_characters_message.h"

#include <string>

namespace tavelnor {

Text UnfitCharactersMessage(std::size_t count, MessageLanguage language) {
  return FillIn(TextOf(FilterMessage::UnfitCharacters, language), {std::to_string(count)});
}

}  // namespace tavelnor
