#pragma once
#include "core/text.h"

namespace tavelnor {

// What detection finds in a text.
enum class KoreanCode {
  None,     // no Korean text
  Ks,       // the text holds KS Code bytes
  ShiftKs,  // the text holds Shift-KS characters
};

// Ks as soon as a character of the character view has the code 0xA1-0xFE; else ShiftKs when
// the text holds a double-byte character; else None. Never fails.
KoreanCode DetectKoreanCode(TextView text);

}  // namespace tavelnor
