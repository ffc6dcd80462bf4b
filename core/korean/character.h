#pragma once
// The character constructor rule: a value 0-255 is that byte; a larger value is a double-byte
// code, valid only with a first byte 0x81-0x9F or 0xE0-0xFC and a second byte 0x40-0x7E or
// 0x80-0xFC. Anything else fails with ErrInvalidArgument.
#include "core/text/text.h"

namespace tavelnor {

constexpr bool IsValidDoubleByteCode(long code) {
  if (code < 0x100 || code > 0xFFFF) return false;
  const long first = code / 256;
  const long second = code % 256;
  return IsLeadByte(static_cast<unsigned char>(first)) &&
         ((second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFC));
}

// Appends the character built from `code` to `out`, or throws ErrInvalidArgument.
void AppendCharacter(Text& out, long code);

}  // namespace tavelnor
