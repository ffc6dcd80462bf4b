#pragma once
#include "core/document_code.h"
#include "core/text.h"

namespace tavelnor {

// The whole text from `oldCode` into `newCode`, without detection: the text is taken to be in
// `oldCode`. Shift-KS and ISO-2022-KR pass through KS Code; the same code gives the text back
// as it is. Errors of the converters pass through. The text is converted in its own bytes
// wherever the result is no longer than it.
Text ConvertBetweenCodes(Text text, DocumentCode oldCode, DocumentCode newCode);

}  // namespace tavelnor
