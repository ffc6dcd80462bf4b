#pragma once
#include "core/text.h"

namespace tavelnor {

// "エラーが発生しました（エラー番号" + " " + the number in decimal + "）": the message for an
// error that a command does not name a text of its own for.
Text NumberedErrorMessage(int errorNumber);

}  // namespace tavelnor
