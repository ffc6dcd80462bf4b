#pragma once
// Korean code detection as its rule reads: step through the character view and test each
// character's code.
#include "core/korean/korean_code_detection.h"
#include "core/text/text.h"

namespace tavelnor::reference {

// Ks at the first character with a code 0xA1-0xFE, else ShiftKs when a double-byte character
// was met, else None.
KoreanCode DetectKoreanCode(TextView text);

// The kind as above, and each byte the survey looks for searched on its own.
TextSurvey SurveyText(TextView text);

}  // namespace tavelnor::reference
