#include "core/incoming_road.h"

#include <optional>
#include <string>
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
#include "core/unicode_text.h"
#include "core/utf8.h"

namespace tavelnor {
namespace {

// The text between two steps: the incoming bytes until a step converts them, then the latest
// step's result.
class RoadText {
 public:
  explicit RoadText(TextView incoming) : view_(incoming) {}
  RoadText(const RoadText&) = delete;
  RoadText& operator=(const RoadText&) = delete;

  TextView view() const { return view_; }

  void Replace(Text converted) {
    converted_ = std::move(converted);
    view_ = converted_;
    holdsConverted_ = true;
  }

  Text Take() && { return holdsConverted_ ? std::move(converted_) : Text(view_); }

 private:
  TextView view_;
  Text converted_;
  bool holdsConverted_ = false;
};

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

// The document code a detected kind is already in.
DocumentCode CodeOfKind(KoreanCode kind) {
  return kind == KoreanCode::Ks ? DocumentCode::Ks : DocumentCode::ShiftKs;
}

struct Detection {
  IncomingRefusal refusal = IncomingRefusal::None;
  KoreanCode kind = KoreanCode::None;
  bool cameAsUtf8 = false;
  std::size_t unfitCharacters = 0;
};

// The special conversion that comes first, the ISO-2022-KR steps, and detection.
Detection ConvertUpToDetection(RoadText& text, const IncomingContext& context) {
  switch (context.conversionMode) {
    case SpecialConversion::ShiftJis:
      text.Replace(ConvertShiftJisToShiftKs(text.view(), context.convDatPath, PromptsOf(context)));
      break;
    case SpecialConversion::SevenBit: {
      Text restored = RestoreSevenBit(text.view(), PromptsOf(context));
      if (restored.empty()) return Detection{.refusal = IncomingRefusal::NotSevenBit};
      text.Replace(std::move(restored));
      break;
    }
    case SpecialConversion::Eudora:
      text.Replace(ConvertEudora(text.view()));
      break;
    case SpecialConversion::QuotedPrintable:
      if (!IsQuotedPrintable(text.view())) {
        return Detection{.refusal = IncomingRefusal::NotQuotedPrintable};
      }
      text.Replace(DecodeQuotedPrintable(text.view()));
      break;
    case SpecialConversion::Nifty:  // joins the lines after detection
    case SpecialConversion::None:
      break;
  }

  // UTF-8, what programs here write, enters as Unicode text; after the special conversion, so
  // that Quoted-Printable UTF-8 mail works too.
  Detection detection;
  if (std::optional<std::u32string> characters = RecogniseUtf8Text(text.view())) {
    UnicodeBytes bytes = ConvertUnicodeTextToBytes(*characters);
    text.Replace(std::move(bytes.bytes));
    detection.cameAsUtf8 = true;
    detection.unfitCharacters = bytes.unfitCharacters;
  }

  // ISO-2022-KR is recognised by its shifts, in text that holds no double-byte character.
  if (Holds(text.view(), ShiftOut) && !ContainsDoubleByteCharacter(text.view())) {
    text.Replace(ConvertIsoToKs(text.view()));
  }
  if (Holds(text.view(), IsoDesignator)) text.Replace(StripIsoDesignator(text.view()));

  detection.kind = DetectKoreanCode(text.view());
  return detection;
}

IncomingConversion Refuse(IncomingRefusal refusal) {
  return IncomingConversion{.refusal = refusal, .text = {}, .kind = KoreanCode::None};
}

IncomingConversion Converted(RoadText& text, const Detection& detection) {
  return IncomingConversion{.refusal = IncomingRefusal::None,
                            .text = std::move(text).Take(),
                            .kind = detection.kind,
                            .cameAsUtf8 = detection.cameAsUtf8,
                            .unfitCharacters = detection.unfitCharacters};
}

}  // namespace

IncomingConversion ConvertIncomingUpToDetection(TextView incoming, const IncomingContext& context) {
  RoadText text(incoming);
  const Detection detection = ConvertUpToDetection(text, context);
  if (detection.refusal != IncomingRefusal::None) return Refuse(detection.refusal);
  return Converted(text, detection);
}

IncomingConversion ConvertIncoming(TextView incoming, const IncomingContext& context) {
  RoadText text(incoming);
  const Detection detection = ConvertUpToDetection(text, context);
  if (detection.refusal != IncomingRefusal::None) return Refuse(detection.refusal);

  // KS Code never holds 0xA0, so a 0xA0 in KS text is a space some mail path rewrote.
  if (detection.kind == KoreanCode::Ks && Holds(text.view(), '\xA0')) {
    text.Replace(ReplaceA0WithSpace(text.view()));
  }
  // NIFTY joins the lines only now: detection had to see the text with its line breaks.
  if (context.conversionMode == SpecialConversion::Nifty && Holds(text.view(), CrLf)) {
    text.Replace(RemoveLineBreaks(text.view()));
  }
  const DocumentCode currentCode = context.currentCode;
  if (detection.kind != KoreanCode::None && CodeOfKind(detection.kind) != currentCode) {
    text.Replace(ConvertBetweenCodes(text.view(), CodeOfKind(detection.kind), currentCode));
  }
  return Converted(text, detection);
}

}  // namespace tavelnor
