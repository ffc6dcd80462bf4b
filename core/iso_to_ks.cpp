#include "core/iso_to_ks.h"

#include "core/iso_designator.h"

namespace tavelnor {

Text ConvertIsoToKs(TextView text) {
  // The result is never longer than the stripped text, so it is decoded in place.
  Text result = StripIsoDesignator(text);
  const std::size_t size = result.size();
  std::size_t kept = 0;
  bool shifted = false;
  for (std::size_t index = 0; index < size; ++index) {
    const unsigned char byte = ByteAt(result, index);
    if (!shifted) {
      if (byte == ShiftOut) {
        shifted = true;
      } else {
        result[kept++] = static_cast<char>(byte);
      }
    } else if (byte == ShiftIn) {
      shifted = false;
    } else if (byte >= 0x21 && byte <= 0x7E) {
      result[kept++] = static_cast<char>(byte + 0x80);
    } else {
      result[kept++] = static_cast<char>(byte);
    }
  }
  result.resize(kept);
  return result;
}

}  // namespace tavelnor
