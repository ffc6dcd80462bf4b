#pragma once
#include "core/messages/filter_messages.h"
#include "core/text/text.h"

namespace tavelnor {

// The message for an error that ended the conversion road of a paste, chosen by its number
// (lines joined by CrLf). The filter reports its conversion errors with the same texts, in its
// run's language.
Text PasteErrorMessage(int errorNumber, MessageLanguage language = MessageLanguage::Japanese);

// Inside a catch block: the message for the error being handled, by its number, or for a pair
// the Shift-JIS table left over, the message that names it.
Text CurrentPasteErrorMessage(MessageLanguage language = MessageLanguage::Japanese);

}  // namespace tavelnor
