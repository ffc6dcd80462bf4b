#include "core/paste_error_message.h"

#include "core/error_kinds.h"
#include "core/left_over_pair.h"
#include "core/messages.h"
#include "core/numbered_error_message.h"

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
    default: return NumberedErrorMessage(errorNumber);
  }
}

Text CurrentPasteErrorMessage() {
  try {
    throw;
  } catch (const LeftOverPairError& error) {
    return LeftOverPairMessage(error.pair());
  } catch (...) {
    return PasteErrorMessage(CurrentErrorNumber());
  }
}

}  // namespace tavelnor
