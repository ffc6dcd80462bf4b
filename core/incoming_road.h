#pragma once
// The road of every incoming text: the special conversion, ISO-2022-KR, detection, and the
// conversion into the document's code. Pure: the editor shows the busy pointer and the
// messages and places the result; the filter prints it.
#include <string>
#include <string_view>

#include "core/conversion_prompts.h"
#include "core/text.h"

namespace tavelnor {

enum class IncomingRefusal { None, NotSevenBit, NotQuotedPrintable };

struct IncomingConversion {
  IncomingRefusal refusal = IncomingRefusal::None;
  Text text;              // the converted text; empty on a refusal
  std::string_view kind;  // what detection found: KindKs, KindKw or KindNone
};

struct IncomingContext {
  std::string_view conversionMode;  // one of the Mode* values of document_code.h
  int currentCode = 0;              // a DocumentCode
  std::string convDatPath;          // the table of the Shift-JIS conversion
  ConversionPrompts* prompts = nullptr;
};

// Errors of the converters pass through; nothing is half-converted.
IncomingConversion ConvertIncoming(Text text, const IncomingContext& context);

// The road up to detection: the special conversion and the ISO-2022-KR steps, then the kind
// and the text as detection saw them, before any code conversion.
IncomingConversion ConvertIncomingUpToDetection(Text text, const IncomingContext& context);

}  // namespace tavelnor
