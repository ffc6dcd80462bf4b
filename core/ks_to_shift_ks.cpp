#include "core/ks_to_shift_ks.h"

#include "core/character.h"
#include "core/error_kinds.h"

namespace tavelnor {

namespace {

// The Shift-KS code of the pair K1 K2, as one signed sum: a malformed K2 can make the second
// byte negative, which borrows from the first byte.
constexpr long ShiftKsCodeOf(unsigned char first, unsigned char second) {
  long shiftedSecond;
  if (first % 2 == 1) {
    shiftedSecond = second - 0x61;
    if (shiftedSecond >= 0x7F) ++shiftedSecond;
  } else {
    shiftedSecond = second - 0x02;
  }
  long shiftedFirst = (first + 1) / 2 + 0x30;
  if (shiftedFirst >= 0xA0) shiftedFirst += 0x40;
  return shiftedFirst * 256 + shiftedSecond;
}

}  // namespace

Text ConvertKsToShiftKs(TextView text) {
  // Every pair becomes a pair and every other byte stays, so the result is converted in place.
  Text result(text);
  const std::size_t size = result.size();
  for (std::size_t index = 0; index < size;) {
    const unsigned char byte = ByteAt(result, index);
    if (byte >= 0xA1 && byte <= 0xFE && index + 1 < size) {
      const long code = ShiftKsCodeOf(byte, ByteAt(result, index + 1));
      if (!IsValidDoubleByteCode(code)) Raise(ErrInvalidArgument);
      result[index] = static_cast<char>(code / 256);
      result[index + 1] = static_cast<char>(code % 256);
      index += 2;
    } else {
      ++index;
    }
  }
  return result;
}

}  // namespace tavelnor
