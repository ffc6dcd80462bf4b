/*
 * Joins the number in decimal between two fixed pieces, adding the space the first one lacks.
 */
#include "core/numbered_error_message.h"

#include <string>

#include "core/messages.h"

namespace tavelnor {

Text NumberedErrorMessage(int errorNumber) {
  Text message(messages::ErrorOccurredBegin);
  message.append(" ").append(std::to_string(errorNumber)).append(messages::ErrorOccurredEnd);
  return message;
}

}  // namespace tavelnor
