/*
 * Joins the decimal count between two fixed message parts.
 */
#include "core/unfit_characters_message.h"

#include <string>

#include "core/messages.h"

namespace tavelnor {

Text UnfitCharactersMessage(std::size_t count) {
  // Counts of 0 and 1 get the same wording as larger ones.
  return Text(messages::UnfitCharactersBegin) + std::to_string(count) +
         Text(messages::UnfitCharactersEnd);
}

}  // namespace tavelnor
