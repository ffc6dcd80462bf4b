#include "core/incoming_road_pieces.h"

#include <span>

#include "core/gateway/eudora.h"
#include "core/gateway/quoted_printable.h"
#include "core/gateway/replace_a0_with_space.h"
#include "core/gateway/seven_bit.h"
#include "core/messages/error_kinds.h"

namespace tavelnor {
namespace {

// The 7bit question, answered once for both makings of the text and for the whole road where
// the text is left to it.
class AnsweredPrompts : public ConversionPrompts {
 public:
  AnsweredPrompts(bool assumeHangulOnly, ConversionPrompts& prompts)
      : assumeHangulOnly_(assumeHangulOnly), prompts_(prompts) {}

  bool AskAssumeHangulOnly() override { return assumeHangulOnly_; }
  void ReportUnconvertibleCharacters() override { prompts_.ReportUnconvertibleCharacters(); }

 private:
  bool assumeHangulOnly_;
  ConversionPrompts& prompts_;
};

bool IsMadeInPieces(SpecialConversion mode) {
  return mode == SpecialConversion::QuotedPrintable || mode == SpecialConversion::SevenBit ||
         mode == SpecialConversion::Eudora;
}

// Makes the special conversion's text of `input` and gives it to `take` a piece at a time, until
// it asks for no more; false when the conversion turns the text away.
bool MakeInPieces(TextView input, SpecialConversion mode, bool assumeHangulOnly,
                  const PieceTaker& take) {
  switch (mode) {
    case SpecialConversion::QuotedPrintable: return DecodeQuotedPrintable(input, take);
    case SpecialConversion::SevenBit: return RestoreSevenBit(input, assumeHangulOnly, take);
    case SpecialConversion::Eudora: ConvertEudora(input, take); return true;
    case SpecialConversion::ShiftJis:
    case SpecialConversion::Nifty:
    case SpecialConversion::None: break;
  }
  Raise(ErrInternal);
}

// What the incoming bytes tell before anything is made of them: whether the special conversion
// turns them away, and whether the text it makes may hold ESC or SO, which leave it to the
// whole road (ISO-2022-KR and its designator).
struct InputCheck {
  IncomingRefusal refusal = IncomingRefusal::None;
  bool mayHoldShifts = false;
};

InputCheck CheckInput(TextView input, SpecialConversion mode) {
  if (mode == SpecialConversion::QuotedPrintable) {
    const QuotedPrintableCheck check = CheckQuotedPrintable(input);
    return {.refusal = check.isQuotedPrintable ? IncomingRefusal::None
                                               : IncomingRefusal::NotQuotedPrintable,
            .mayHoldShifts = check.mayDecodeToShifts};
  }
  // 7bit and Eudora leave every byte below 0x80 as it is.
  const TextSurvey survey = SurveyText(input);
  const bool notSevenBit = mode == SpecialConversion::SevenBit && survey.eighthBit;
  return {.refusal = notSevenBit ? IncomingRefusal::NotSevenBit : IncomingRefusal::None,
          .mayHoldShifts = survey.shiftOut || survey.escapes > 0};
}

// Whether the road's steps after the special conversion do no more to the text than each piece
// needs, where it holds neither ESC nor SO: it is not taken as UTF-8, and its kind needs no code
// conversion into `code`.
bool OnlyPieceStepsLeft(KoreanCode kind, bool mayBeUtf8, DocumentCode code) {
  if (mayBeUtf8) return false;
  const std::optional<DocumentCode> kindCode = DocumentCodeOfKind(kind);
  return !kindCode || *kindCode == code;
}

}  // namespace

void DecodedTextFacts::Take(TextView piece) {
  eighthBit_ = eighthBit_ || HoldsEightBitByte(piece);
  ks_ = ks_ || !detector_.Take(piece);
  utf8_.Take(piece);
}

std::optional<IncomingConversion> TakeRoadInPieces(TextView input, const IncomingContext& context,
                                                   RoadRequest request, const TextSink& write) {
  const SpecialConversion mode = context.conversionMode;
  if (!IsMadeInPieces(mode) || request.end != RoadEnd::CodeOfKind || input.empty()) {
    return TakeIncomingRoad(input, context, request);
  }
  IncomingContext roadContext = context;
  bool assumeHangulOnly = false;
  std::optional<AnsweredPrompts> answered;
  if (mode == SpecialConversion::SevenBit) {
    if (context.prompts == nullptr) Raise(ErrInternal);
    assumeHangulOnly = context.prompts->AskAssumeHangulOnly();
    roadContext.prompts = &answered.emplace(assumeHangulOnly, *context.prompts);
  }

  const InputCheck check = CheckInput(input, mode);
  if (check.refusal != IncomingRefusal::None) {
    return IncomingConversion{.refusal = check.refusal, .text = Text(), .kind = KoreanCode::None};
  }
  if (check.mayHoldShifts) return TakeIncomingRoad(input, roadContext, request);
  // The kind and UTF-8 are settled by the first Korean bytes of KS text; other text is made
  // whole once to learn them.
  DecodedTextFacts facts;
  MakeInPieces(input, mode, assumeHangulOnly, [&](TextView piece) {
    facts.Take(piece);
    return !facts.ShowKsText();
  });
  const KoreanCode kind = facts.Kind();
  if (!OnlyPieceStepsLeft(kind, facts.MayBeUtf8(), context.currentCode)) {
    return TakeIncomingRoad(input, roadContext, request);
  }

  // KS Code never holds 0xA0, so a 0xA0 in KS text is a space some mail path rewrote.
  const bool spacesForA0 = kind == KoreanCode::Ks;
  Text replaced;
  MakeInPieces(input, mode, assumeHangulOnly, [&](TextView piece) {
    if (!spacesForA0 || piece.find('\xA0') == TextView::npos) {
      write(piece);
      return true;
    }
    replaced.assign(piece);
    ReplaceA0WithSpace(std::span<char>(replaced));
    write(replaced);
    return true;
  });
  return std::nullopt;
}

}  // namespace tavelnor
