#include "core/paste_error_message.h"

#include <string>

#include "core/error_kinds.h"
#include "core/messages.h"

namespace tavelnor {

Text PasteErrorMessage(int errorNumber) {
  switch (errorNumber) {
    case ErrOutOfStringSpace: return Text(messages::PasteTooLong);
    case ErrOutOfMemory: return Text(messages::PasteNoMoreRoom);
    case ErrInvalidArgument: {
      Text message(messages::PasteJapaneseMixed);
      message.append(CrLf).append(CrLf).append(messages::PasteUseShiftJis);
      return message;
    }
    default: {
      Text message(messages::ErrorOccurredBegin);
      message.append(" ").append(std::to_string(errorNumber)).append(messages::ErrorOccurredEnd);
      return message;
    }
  }
}

}  // namespace tavelnor
