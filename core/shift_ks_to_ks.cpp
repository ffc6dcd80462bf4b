#include "core/shift_ks_to_ks.h"

#include "core/error_kinds.h"

namespace tavelnor {

Text ConvertShiftKsToKs(TextView text) {
  // Every pair becomes a pair and every other byte stays, so the result is converted in place;
  // only a lead byte left without its second byte at the end is dropped.
  Text result(text);
  const std::size_t size = result.size();
  std::size_t index = 0;
  while (index < size) {
    const unsigned lead = ByteAt(result, index);
    if (lead < 0x80) {
      ++index;
      continue;
    }
    if (index + 1 == size) {
      result.pop_back();
      break;
    }
    const unsigned second = ByteAt(result, index + 1);
    unsigned ksFirst = ((lead >= 0xE0 ? lead - 0x40 : lead) - 0x30) * 2;
    unsigned ksSecond;
    if (second >= 0x9F) {
      ksSecond = second + 2;
    } else {
      --ksFirst;
      ksSecond = second + (second >= 0x80 ? 0x60 : 0x61);
    }
    if (ksFirst > 0xFF || ksSecond > 0xFF) Raise(ErrInvalidArgument);
    result[index] = static_cast<char>(ksFirst);
    result[index + 1] = static_cast<char>(ksSecond);
    index += 2;
  }
  return result;
}

}  // namespace tavelnor
