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

// Makes the special conversion's text of `input` and gives it to `take` a piece at a time;
// false when the conversion turns the text away.
bool MakeInPieces(TextView input, SpecialConversion mode, bool assumeHangulOnly,
                  const TextSink& take) {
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

IncomingRefusal RefusalOf(SpecialConversion mode) {
  return mode == SpecialConversion::SevenBit ? IncomingRefusal::NotSevenBit
                                             : IncomingRefusal::NotQuotedPrintable;
}

// Whether the road's steps after the special conversion do no more to the text than each piece
// needs: it is taken neither as UTF-8 nor as ISO-2022-KR, holds no ESC that could begin the
// designator they strip, and its kind needs no code conversion into `code`.
bool OnlyPieceStepsLeft(const TextSurvey& survey, bool mayBeUtf8, DocumentCode code) {
  if (survey.eighthBit && mayBeUtf8) return false;
  if (!survey.doubleByte && survey.shiftOut) return false;
  if (survey.escapes > 0) return false;
  const std::optional<DocumentCode> kindCode = DocumentCodeOfKind(survey.kind);
  return !kindCode || *kindCode == code;
}

}  // namespace

void DecodedTextFacts::Take(TextView piece) {
  if (piece.empty()) return;
  const TextSurvey survey = SurveyText(piece);
  survey_.eighthBit |= survey.eighthBit;
  // A lead byte that ends one piece starts a double-byte character once another byte follows.
  survey_.doubleByte |= survey.doubleByte || endsInLeadByte_;
  survey_.shiftOut |= survey.shiftOut;
  survey_.noBreakSpace |= survey.noBreakSpace;
  survey_.escapes += survey.escapes;
  endsInLeadByte_ = IsLeadByte(ByteAt(piece, piece.size() - 1));
  detector_.Take(piece);
  utf8_.Take(piece);
}

TextSurvey DecodedTextFacts::Survey() {
  survey_.kind = detector_.Finish();
  return survey_;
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

  DecodedTextFacts facts;
  if (!MakeInPieces(input, mode, assumeHangulOnly, [&](TextView piece) { facts.Take(piece); })) {
    return IncomingConversion{.refusal = RefusalOf(mode), .text = Text(), .kind = KoreanCode::None};
  }
  const TextSurvey survey = facts.Survey();
  if (!OnlyPieceStepsLeft(survey, facts.MayBeUtf8(), context.currentCode)) {
    return TakeIncomingRoad(input, roadContext, request);
  }

  // KS Code never holds 0xA0, so a 0xA0 in KS text is a space some mail path rewrote.
  const bool spacesForA0 = survey.kind == KoreanCode::Ks && survey.noBreakSpace;
  Text replaced;
  MakeInPieces(input, mode, assumeHangulOnly, [&](TextView piece) {
    if (!spacesForA0 || piece.find('\xA0') == TextView::npos) {
      write(piece);
      return;
    }
    replaced.assign(piece);
    ReplaceA0WithSpace(std::span<char>(replaced));
    write(replaced);
  });
  return std::nullopt;
}

}  // namespace tavelnor
