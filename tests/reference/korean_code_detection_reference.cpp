/*
 * Classifies a text by the codes of its characters.
 */
#include "tests/reference/korean_code_detection_reference.h"

namespace tavelnor::reference {

KoreanCode DetectKoreanCode(TextView text) {
  KoreanCode kind = KoreanCode::None;
  for (std::size_t index = 0; index < text.size(); index += CharacterWidthAt(text, index)) {
    const unsigned code = CharacterCodeAt(text, index);
    if (code >= 0xA1 && code <= 0xFE) return KoreanCode::Ks;
    // No return yet: a later code of 0xA1-0xFE still makes the text Ks.
    if (code > 0xFF) kind = KoreanCode::ShiftKs;
  }
  return kind;
}

}  // namespace tavelnor::reference
