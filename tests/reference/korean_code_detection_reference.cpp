#include "tests/reference/korean_code_detection_reference.h"

#include "core/korean_code_detection.h"

namespace tavelnor::reference {

std::string_view DetectKoreanCode(TextView text) {
  std::string_view kind = KindNone;
  for (std::size_t index = 0; index < text.size(); index += CharacterWidthAt(text, index)) {
    const unsigned code = CharacterCodeAt(text, index);
    if (code >= 0xA1 && code <= 0xFE) return KindKs;
    if (code > 0xFF) kind = KindKw;
  }
  return kind;
}

}  // namespace tavelnor::reference
