/*
 * Classifies a text's Korean code and surveys its bytes. DetectKoreanCode can stop at the first KS
 * code but must read to the end before it answers ShiftKs or None. The other survey fields look at
 * raw bytes, whatever the character boundaries.
 */
#include "tests/reference/korean_code_detection_reference.h"

#include <algorithm>

namespace tavelnor::reference {

KoreanCode DetectKoreanCode(TextView text) {
  KoreanCode kind = KoreanCode::None;
  for (std::size_t index = 0; index < text.size(); index += CharacterWidthAt(text, index)) {
    const unsigned code = CharacterCodeAt(text, index);
    // The whole code is compared: 0x88A1 is above the range and counts for ShiftKs, although its
    // second byte is 0xA1.
    if (code >= 0xA1 && code <= 0xFE) return KoreanCode::Ks;
    if (code > 0xFF) kind = KoreanCode::ShiftKs;
  }
  return kind;
}

TextSurvey SurveyText(TextView text) {
  const auto holds = [&](char byte) { return text.find(byte) != TextView::npos; };
  return TextSurvey{.kind = DetectKoreanCode(text),
                    .eighthBit = std::any_of(text.begin(), text.end(),
                                             [](char byte) { return (byte & 0x80) != 0; }),
                    .doubleByte = std::any_of(text.begin(), text.end() - (text.empty() ? 0 : 1),
                                              [](char byte) {
                                                return IsLeadByte(static_cast<unsigned char>(byte));
                                              }),
                    .shiftOut = holds('\x0E'),
                    .noBreakSpace = holds('\xA0'),
                    .escapes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\x1B'))};
}

}  // namespace tavelnor::reference
