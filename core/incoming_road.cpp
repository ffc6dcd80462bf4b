#include "core/incoming_road.h"

#include <utility>

#include "core/code_change.h"
#include "core/document_code.h"
#include "core/error_kinds.h"
#include "core/eudora.h"
#include "core/iso_designator.h"
#include "core/iso_to_ks.h"
#include "core/korean_code_detection.h"
#include "core/quoted_printable.h"
#include "core/remove_line_breaks.h"
#include "core/replace_a0_with_space.h"
#include "core/seven_bit.h"
#include "core/shift_jis_to_shift_ks.h"

namespace tavelnor {
namespace {

// The steps below skip a converter whose trigger bytes do not occur at all, where running it
// would only copy the text; a text of hundreds of megabytes then costs one search, not a copy.
template <typename Bytes>
bool Holds(TextView text, Bytes bytes) {
  return text.find(bytes) != TextView::npos;
}

ConversionPrompts& PromptsOf(const IncomingContext& context) {
  if (context.prompts == nullptr) Raise(ErrInternal);
  return *context.prompts;
}

IncomingConversion Refuse(IncomingRefusal refusal) {
  return IncomingConversion{.refusal = refusal, .text = {}, .kind = KindNone};
}

// The document code a detected kind is already in.
DocumentCode CodeOfKind(std::string_view kind) { return kind == KindKs ? CodeKs : CodeShiftKs; }

}  // namespace

IncomingConversion ConvertIncomingUpToDetection(Text text, const IncomingContext& context) {
  const std::string_view mode = context.conversionMode;
  if (mode == ModeShiftJis) {
    text = ConvertShiftJisToShiftKs(text, context.convDatPath, PromptsOf(context));
  }
  if (mode == ModeSevenBit) {
    text = RestoreSevenBit(text, PromptsOf(context));
    if (text.empty()) return Refuse(IncomingRefusal::NotSevenBit);
  }
  if (mode == ModeEudora) text = ConvertEudora(text);
  if (mode == ModeQuotedPrintable) {
    if (!IsQuotedPrintable(text)) return Refuse(IncomingRefusal::NotQuotedPrintable);
    text = DecodeQuotedPrintable(text);
  }

  // ISO-2022-KR is recognised by its shifts, in text that holds no double-byte character.
  if (Holds(text, ShiftOut) && !ContainsDoubleByteCharacter(text)) {
    text = ConvertIsoToKs(text);
  }
  if (Holds(text, IsoDesignator)) text = StripIsoDesignator(text);

  const std::string_view kind = DetectKoreanCode(text);
  return IncomingConversion{.refusal = IncomingRefusal::None, .text = std::move(text), .kind = kind};
}

IncomingConversion ConvertIncoming(Text text, const IncomingContext& context) {
  IncomingConversion conversion = ConvertIncomingUpToDetection(std::move(text), context);
  if (conversion.refusal != IncomingRefusal::None) return conversion;

  Text& converted = conversion.text;
  // KS Code never holds 0xA0, so a 0xA0 in KS text is a space some mail path rewrote.
  if (conversion.kind == KindKs && Holds(converted, '\xA0')) {
    converted = ReplaceA0WithSpace(converted);
  }
  // NIFTY joins the lines only now: detection had to see the text with its line breaks.
  if (context.conversionMode == ModeNifty && Holds(converted, CrLf)) {
    converted = RemoveLineBreaks(converted);
  }
  if (conversion.kind != KindNone) {
    converted = ConvertBetweenCodes(std::move(converted), CodeOfKind(conversion.kind),
                                    static_cast<DocumentCode>(context.currentCode));
  }
  return conversion;
}

}  // namespace tavelnor
