/*
 * Appends a code up to 0xFF as one byte and a valid double-byte code high byte first, raising
 * before anything is appended.
 */
#include "core/korean/character.h"

#include "core/messages/error_kinds.h"

namespace tavelnor {

void AppendCharacter(Text& out, long code) {
  if (code >= 0 && code <= 0xFF) {
    out.push_back(static_cast<char>(code));
  } else if (IsValidDoubleByteCode(code)) {
    out.push_back(static_cast<char>(code / 256));
    out.push_back(static_cast<char>(code % 256));
  } else {
    Raise(ErrInvalidArgument);
  }
}

}  // namespace tavelnor
