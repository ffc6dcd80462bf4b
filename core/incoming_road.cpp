#include "core/incoming_road.h"

#include <optional>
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

// The text between two steps: the incoming bytes until a step converts them, then the latest
// step's result. A step takes the text and gives the next one back; a step whose result is
// no longer than its input makes it in the same bytes, so no step holds two whole texts
// unless its result grows.
class RoadText {
 public:
  explicit RoadText(Text incoming) : text_(std::move(incoming)) {}
  RoadText(const RoadText&) = delete;
  RoadText& operator=(const RoadText&) = delete;

  TextView view() const { return text_; }

  Text Take() { return std::move(text_); }

  void Replace(Text converted) { text_ = std::move(converted); }

 private:
  Text text_;
};

// The steps below skip a converter whose trigger bytes do not occur at all, where running it
// would only pass the text on; a text of hundreds of megabytes then costs one search.
template <typename Bytes>
bool Holds(TextView text, Bytes bytes) {
  return text.find(bytes) != TextView::npos;
}

ConversionPrompts& PromptsOf(const IncomingContext& context) {
  if (context.prompts == nullptr) Raise(ErrInternal);
  return *context.prompts;
}

// The document code a detected kind is already in.
DocumentCode CodeOfKind(KoreanCode kind) {
  return kind == KoreanCode::Ks ? DocumentCode::Ks : DocumentCode::ShiftKs;
}

struct Detection {
  IncomingRefusal refusal = IncomingRefusal::None;
  KoreanCode kind = KoreanCode::None;
};

// The special conversion that comes first, the ISO-2022-KR steps, and detection.
Detection ConvertUpToDetection(RoadText& text, const IncomingContext& context) {
  switch (context.conversionMode) {
    case SpecialConversion::ShiftJis:
      text.Replace(ConvertShiftJisToShiftKs(text.view(), context.convDatPath, PromptsOf(context)));
      break;
    case SpecialConversion::SevenBit: {
      Text restored = RestoreSevenBit(text.Take(), PromptsOf(context));
      if (restored.empty()) return Detection{.refusal = IncomingRefusal::NotSevenBit};
      text.Replace(std::move(restored));
      break;
    }
    case SpecialConversion::Eudora:
      text.Replace(ConvertEudora(text.Take()));
      break;
    case SpecialConversion::QuotedPrintable: {
      std::optional<Text> decoded = DecodeQuotedPrintable(text.Take());
      if (!decoded) return Detection{.refusal = IncomingRefusal::NotQuotedPrintable};
      text.Replace(std::move(*decoded));
      break;
    }
    case SpecialConversion::Nifty:  // joins the lines after detection
    case SpecialConversion::None:
      break;
  }

  // ISO-2022-KR is recognised by its shifts, in text that holds no double-byte character.
  if (Holds(text.view(), ShiftOut) && !ContainsDoubleByteCharacter(text.view())) {
    text.Replace(ConvertIsoToKs(text.Take()));
  }
  if (Holds(text.view(), IsoDesignator)) text.Replace(StripIsoDesignator(text.Take()));

  return Detection{.kind = DetectKoreanCode(text.view())};
}

IncomingConversion Refuse(IncomingRefusal refusal) {
  return IncomingConversion{.refusal = refusal, .text = {}, .kind = KoreanCode::None};
}

}  // namespace

IncomingConversion ConvertIncomingUpToDetection(Text incoming, const IncomingContext& context) {
  RoadText text(std::move(incoming));
  const Detection detection = ConvertUpToDetection(text, context);
  if (detection.refusal != IncomingRefusal::None) return Refuse(detection.refusal);
  return IncomingConversion{
      .refusal = IncomingRefusal::None, .text = text.Take(), .kind = detection.kind};
}

IncomingConversion ConvertIncoming(Text incoming, const IncomingContext& context) {
  RoadText text(std::move(incoming));
  const Detection detection = ConvertUpToDetection(text, context);
  if (detection.refusal != IncomingRefusal::None) return Refuse(detection.refusal);

  // KS Code never holds 0xA0, so a 0xA0 in KS text is a space some mail path rewrote.
  if (detection.kind == KoreanCode::Ks && Holds(text.view(), '\xA0')) {
    text.Replace(ReplaceA0WithSpace(text.Take()));
  }
  // NIFTY joins the lines only now: detection had to see the text with its line breaks.
  if (context.conversionMode == SpecialConversion::Nifty && Holds(text.view(), CrLf)) {
    text.Replace(RemoveLineBreaks(text.Take()));
  }
  const DocumentCode currentCode = context.currentCode;
  if (detection.kind != KoreanCode::None && CodeOfKind(detection.kind) != currentCode) {
    text.Replace(ConvertBetweenCodes(text.Take(), CodeOfKind(detection.kind), currentCode));
  }
  return IncomingConversion{
      .refusal = IncomingRefusal::None, .text = text.Take(), .kind = detection.kind};
}

}  // namespace tavelnor
