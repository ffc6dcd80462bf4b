#include "core/messages/numbered_error_message.h"

#include <string>

namespace tavelnor {

Text NumberedErrorMessage(int errorNumber, MessageLanguage language) {
  return FillIn(TextOf(FilterMessage::ErrorOccurred, language), {std::to_string(errorNumber)});
}

}  // namespace tavelnor
