#include "core/messages/paste_error_message.h"

#include "core/messages/error_kinds.h"
#include "core/messages/left_over_pair.h"
#include "core/messages/numbered_error_message.h"

namespace tavelnor {

Text PasteErrorMessage(int errorNumber, MessageLanguage language) {
  switch (errorNumber) {
    case ErrOutOfStringSpace: return Text(TextOf(FilterMessage::PasteTooLong, language));
    case ErrOutOfMemory: return Text(TextOf(FilterMessage::PasteNoMoreRoom, language));
    case ErrInvalidArgument: {
      Text message(TextOf(FilterMessage::PasteJapaneseMixed, language));
      message.append(CrLf).append(CrLf).append(TextOf(FilterMessage::PasteUseShiftJis, language));
      return message;
    }
    default: return NumberedErrorMessage(errorNumber, language);
  }
}

Text CurrentPasteErrorMessage(MessageLanguage language) {
  try {
    throw;
  } catch (const LeftOverPairError& error) {
    return LeftOverPairMessage(error.pair(), language);
  } catch (...) {
    return PasteErrorMessage(CurrentErrorNumber(), language);
  }
}

}  // namespace tavelnor
