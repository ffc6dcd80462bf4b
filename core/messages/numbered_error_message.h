#pragma once
#include "core/messages/filter_messages.h"
#include "core/text/text.h"

namespace tavelnor {

// The message for an error that a command does not name a text of its own for, the number in
// decimal: "エラーが発生しました（エラー番号 N）", or the filter's English one.
Text NumberedErrorMessage(int errorNumber, MessageLanguage language = MessageLanguage::Japanese);

}  // namespace tavelnor
