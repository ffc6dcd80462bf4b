#include "core/korean_code_detection.h"

#include <array>

namespace tavelnor {

namespace {

constexpr bool IsKsByte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }

constexpr unsigned LeadClass = 1;       // starts a double-byte character
constexpr unsigned KsOneByteClass = 2;  // as a one-byte character, a KS Code byte

constexpr auto ByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    classes[byte] = IsLeadByte(byte) ? LeadClass : IsKsByte(byte) ? KsOneByteClass : 0;
  }
  return classes;
}();

}  // namespace

std::string_view DetectKoreanCode(TextView text) {
  // The walk visits every byte and carries one bit, whether the byte is the second of a pair,
  // instead of stepping by the width of each character: the step would be an unpredictable
  // branch, the bit is plain arithmetic (a second byte has its class masked off). The last
  // byte is a one-byte character even when it is a lead byte, so it is looked at after the loop.
  const std::size_t size = text.size();
  if (size == 0) return KindNone;
  unsigned secondOfPair = 0;
  unsigned sawDoubleByte = 0;
  for (std::size_t index = 0; index + 1 < size; ++index) {
    const unsigned byteClass = ByteClasses[ByteAt(text, index)] & (secondOfPair - 1);
    if (byteClass == KsOneByteClass) return KindKs;
    secondOfPair = byteClass & LeadClass;
    sawDoubleByte |= secondOfPair;
  }
  if (!secondOfPair && IsKsByte(ByteAt(text, size - 1))) return KindKs;
  return sawDoubleByte ? KindKw : KindNone;
}

}  // namespace tavelnor
