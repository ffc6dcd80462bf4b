#pragma once
#include "core/korean/document_code.h"
#include "core/text/text.h"

namespace tavelnor {

// The whole text from `oldCode` into `newCode`, without detection: the text is taken to be in
// `oldCode`. Shift-KS and ISO-2022-KR pass through KS Code; the same code gives the text back
// as it is. Errors of the converters pass through. The text is converted in its own bytes
// wherever the result is no longer than it.
Text ConvertBetweenCodes(Text text, DocumentCode oldCode, DocumentCode newCode);

// The same conversion given to `write` in consecutive pieces, the text only read: the same
// code gives the text whole, KS Code and Shift-KS are converted straight from the text into
// pieces of about a megabyte, each ending on a character boundary. A conversion that has
// neither end in KS Code (Shift-KS to ISO-2022-KR) and one from ISO-2022-KR hold the KS Code
// between the two steps. Errors pass through as above, and no piece is given after one; the
// pieces before it may have been given.
void ConvertBetweenCodes(TextView text, DocumentCode oldCode, DocumentCode newCode,
                         const TextSink& write);

// Fails where the conversion would, with the same error, without giving any of it: a first
// pass that shows the whole text converts before a piece is written. KS Code and Shift-KS
// are only read; any other conversion is made and dropped.
void CheckConversionBetweenCodes(TextView text, DocumentCode oldCode, DocumentCode newCode);

}  // namespace tavelnor
