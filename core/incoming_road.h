#pragma once
// The road of every incoming text: the special conversion, ISO-2022-KR, detection, and the
// conversion into the document's code. Pure: the editor shows the busy pointer and the
// messages and places the result; the filter prints it.
#include <string>

#include "core/conversion_prompts.h"
#include "core/document_code.h"
#include "core/korean_code_detection.h"
#include "core/text.h"

namespace tavelnor {

// The two texts the road turns away, each with its own message, instead of converting them.
enum class IncomingRefusal { None, NotSevenBit, NotQuotedPrintable };

struct IncomingConversion {
  IncomingRefusal refusal = IncomingRefusal::None;
  Text text;                           // the converted text; empty on a refusal
  KoreanCode kind = KoreanCode::None;  // what detection found; None on a refusal
};

struct IncomingContext {
  SpecialConversion conversionMode = SpecialConversion::None;
  DocumentCode currentCode = DocumentCode::ShiftKs;
  std::string convDatPath;  // the table of the Shift-JIS conversion
  // Asks the 7bit question and reports "<NA>"; needed by those two modes only (ErrInternal
  // when they run without it).
  ConversionPrompts* prompts = nullptr;
};

// The whole road into context.currentCode. The road owns the text: each step that applies
// makes the next text, in the same bytes wherever the result is no longer, and a text no step
// changes is the result as it is. Errors of the converters pass through; nothing is
// half-converted.
IncomingConversion ConvertIncoming(Text text, const IncomingContext& context);

// The road up to detection: the special conversion and the ISO-2022-KR steps, then the kind
// and the text as detection saw them, before any code conversion.
IncomingConversion ConvertIncomingUpToDetection(Text text, const IncomingContext& context);

}  // namespace tavelnor
