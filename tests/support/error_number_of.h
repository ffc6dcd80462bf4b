#pragma once
// The error number that a call raises, or 0 when it completes.
#include "core/messages/error_kinds.h"

namespace tavelnor {

template <typename Call>
int ErrorNumberOf(Call&& call) {
  try {
    call();
  } catch (const TavelnorError& error) {
    return error.number();
  }
  return 0;
}

}  // namespace tavelnor
