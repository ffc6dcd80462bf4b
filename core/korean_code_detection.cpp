#include "core/korean_code_detection.h"

namespace tavelnor {

std::string_view DetectKoreanCode(TextView text) {
  const std::size_t size = text.size();
  bool sawDoubleByte = false;
  std::size_t index = 0;
  while (index < size) {
    const unsigned char byte = ByteAt(text, index);
    if (IsLeadByte(byte) && index + 1 < size) {
      sawDoubleByte = true;
      index += 2;
    } else if (byte >= 0xA1 && byte <= 0xFE) {
      return KindKs;
    } else {
      ++index;
    }
  }
  return sawDoubleByte ? KindKw : KindNone;
}

}  // namespace tavelnor
