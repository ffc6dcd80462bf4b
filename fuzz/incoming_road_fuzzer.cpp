// The road of incoming text, in every conversion mode and document code, with the shipped
// "conv.dat" and prompts that answer the 7bit question from the input: the result, the kind,
// the refusal, the error raised and the prompts' calls are those of the steps of the road done
// one by one with the converters themselves (the CP949 extension pairs of KS text made "?" by
// the plain walk), whether the road owns the bytes or only reads them. Only ErrInvalidArgument
// ever ends the road. The road in pieces writes what the road short of its code conversion gives
// where it writes, and otherwise answers as that road, asking the 7bit question once.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <variant>

#include "core/gateway/conv_table.h"
#include "core/korean/document_code.h"
#include "core/messages/error_kinds.h"
#include "core/gateway/eudora.h"
#include "core/incoming_road.h"
#include "core/incoming_road_pieces.h"
#include "core/korean/iso_designator.h"
#include "core/korean/iso_to_ks.h"
#include "core/korean/korean_code_detection.h"
#include "core/korean/ks_to_iso.h"
#include "core/korean/ks_to_shift_ks.h"
#include "core/gateway/quoted_printable.h"
#include "core/gateway/remove_line_breaks.h"
#include "core/gateway/replace_a0_with_space.h"
#include "core/gateway/seven_bit.h"
#include "core/gateway/shift_jis_to_shift_ks.h"
#include "core/korean/shift_ks_to_ks.h"
#include "core/unicode/unicode_text.h"
#include "core/unicode/utf8.h"
#include "core/unicode/utf8_to_ks.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/cp949_extension_pairs_reference.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

// The five fields flatten a conversion into one comparable value. The defaulted equality goes
// field by field, and the comparisons of Ending and of the tuples that `run` returns rest on it.
struct Outcome {
  IncomingRefusal refusal = IncomingRefusal::None;
  Text text;
  KoreanCode kind = KoreanCode::None;
  bool cameAsUtf8 = false;
  std::size_t unfitCharacters = 0;
  bool operator==(const Outcome&) const = default;
};

// The outcome, or the number of the error that ended the road.
using Ending = std::variant<Outcome, int>;

// Only a TavelnorError becomes a number here; any other exception passes through and ends the run.
template <typename Road>
Ending EndingOf(Road&& road) {
  try {
    return road();
  } catch (const TavelnorError& error) {
    return error.number();
  }
}

// A refusal carries no text, no kind and no counts, so a road that refuses but hands back leftover
// text compares as different.
Outcome Refused(IncomingRefusal refusal) {
  return Outcome{refusal, {}, KoreanCode::None, false, 0};
}

// The steps up to detection, one by one; `pairLeftOver` tells whether the Shift-JIS table left
// a pair over in the text detection sees.
Outcome ReferenceUpToDetection(Text text, const IncomingContext& context,
                               bool* pairLeftOver = nullptr) {
  bool leftOver = false;
  const SpecialConversion mode = context.conversionMode;
  ConversionPrompts& prompts = *context.prompts;
  bool cameAsUtf8 = false;
  std::size_t unfitCharacters = 0;
  if (mode == SpecialConversion::ShiftJis) {
    if (const std::optional<std::u32string> characters = RecogniseUtf8Text(text)) {
      const UnicodeBytes bytes = ConvertUnicodeTextToBytes(*characters);
      text = bytes.bytes;
      cameAsUtf8 = true;
      unfitCharacters = bytes.unfitCharacters;
    }
    ShiftJisConversion converted =
        ConvertShiftJisNotingLeftOver(text, ConvTable::Load(context.convDatPath), prompts);
    text = std::move(converted.text);
    leftOver = converted.firstLeftOver.has_value();
  }
  if (mode == SpecialConversion::SevenBit) {
    text = RestoreSevenBit(text, prompts);
    if (text.empty()) return Refused(IncomingRefusal::NotSevenBit);
  }
  if (mode == SpecialConversion::Eudora) text = ConvertEudora(text);
  if (mode == SpecialConversion::QuotedPrintable) {
    std::optional<Text> decoded = DecodeQuotedPrintable(text);
    if (!decoded) return Refused(IncomingRefusal::NotQuotedPrintable);
    text = std::move(*decoded);
  }
  bool madeKsCode = false;
  const std::optional<std::u32string> characters =
      cameAsUtf8 ? std::nullopt : RecogniseUtf8Text(text);
  if (characters) {
    const UnicodeBytes bytes = ConvertUnicodeTextToBytes(
        *characters, IsPlainlyJapanese(*characters) ? UnicodeReading::AsItReads
                                                    : UnicodeReading::MayBeMojibake);
    text = bytes.bytes;
    cameAsUtf8 = true;
    unfitCharacters = bytes.unfitCharacters;
    madeKsCode = bytes.isKsCode && HoldsEightBitByte(text);
    leftOver = false;
  }
  if (!ContainsDoubleByteCharacter(text) && text.find(ShiftOut) != Text::npos) {
    text = ConvertIsoToKs(text);
  }
  text = StripIsoDesignator(text);
  const KoreanCode kind = madeKsCode ? KoreanCode::Ks : DetectKoreanCode(text);
  if (pairLeftOver != nullptr) *pairLeftOver = leftOver;
  return Outcome{IncomingRefusal::None, text, kind, cameAsUtf8, unfitCharacters};
}

Outcome ReferenceRoad(Text incoming, const IncomingContext& context) {
  bool pairLeftOver = false;
  Outcome detected = ReferenceUpToDetection(std::move(incoming), context, &pairLeftOver);
  if (detected.refusal != IncomingRefusal::None) return detected;
  Text& text = detected.text;
  KoreanCode kind = detected.kind;
  // Shift-KS that goes on into another code cannot take a pair the table left over.
  if (pairLeftOver && kind == KoreanCode::ShiftKs && context.currentCode != DocumentCode::ShiftKs) {
    Raise(ErrInvalidArgument);
  }
  if (kind == KoreanCode::Ks) text = ReplaceA0WithSpace(text);
  if (context.conversionMode == SpecialConversion::Nifty) text = RemoveLineBreaks(text);
  if (context.currentCode != DocumentCode::Ks && kind == KoreanCode::Ks) {
    const KsWithoutExtensionPairs ks = reference::ReplaceCp949ExtensionPairs(text);
    text = ks.text;
    detected.unfitCharacters += ks.replaced;
  }
  if (context.currentCode != DocumentCode::ShiftKs && kind == KoreanCode::ShiftKs) {
    text = ConvertShiftKsToKs(text);
    kind = KoreanCode::Ks;
  }
  if (context.currentCode == DocumentCode::Iso2022Kr && kind == KoreanCode::Ks) {
    text = ConvertKsToIso(text);
  }
  if (context.currentCode == DocumentCode::ShiftKs && kind == KoreanCode::Ks) {
    text = ConvertKsToShiftKs(text);
  }
  return detected;
}

// The outcome of a road on `incoming`; its text is the incoming one where no step changed it.
Outcome OutcomeOf(const IncomingConversion& conversion, TextView incoming = {}) {
  const Text* made = std::get_if<Text>(&conversion.text);
  fuzz::Check(made != nullptr || std::holds_alternative<IncomingAsItCame>(conversion.text),
              "the road leaves nothing undone that it was not asked to leave");
  return Outcome{conversion.refusal, made != nullptr ? *made : Text(incoming), conversion.kind,
                 conversion.cameAsUtf8, conversion.unfitCharacters};
}

constexpr std::array<SpecialConversion, 6> Modes = {
    SpecialConversion::None,   SpecialConversion::QuotedPrintable, SpecialConversion::SevenBit,
    SpecialConversion::Eudora, SpecialConversion::Nifty,           SpecialConversion::ShiftJis};

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  FuzzedDataProvider provider(data, size);
  const SpecialConversion mode = provider.PickValueInArray(Modes);
  const DocumentCode currentCode = provider.PickValueInArray(AllDocumentCodes);
  const bool assumeHangulOnly = provider.ConsumeBool();
  const Text incoming = provider.ConsumeRemainingBytesAsString();

  const auto run = [&](auto&& road) {
    RecordingConversionPrompts prompts(assumeHangulOnly);
    IncomingContext context;
    context.conversionMode = mode;
    context.currentCode = currentCode;
    context.convDatPath = TAVELNOR_SHIPPED_CONV_DAT;
    context.prompts = &prompts;
    const Ending ending = EndingOf([&] { return road(context); });
    return std::tuple(ending, prompts.questions, prompts.reports);
  };

  const auto whole =
      run([&](const IncomingContext& c) { return OutcomeOf(TakeIncomingRoad(incoming, c)); });
  const auto reference = run([&](const IncomingContext& c) { return ReferenceRoad(incoming, c); });
  Check(whole == reference, "the road takes its steps in order");
  if (const int* number = std::get_if<int>(&std::get<0>(whole))) {
    Check(*number == ErrInvalidArgument, "only a character that cannot exist ends the road");
  }

  // On borrowed bytes the road answers the same, and a text no step changed is the incoming one.
  const auto readOnly = run([&](const IncomingContext& c) {
    return OutcomeOf(TakeIncomingRoad(TextView(incoming), c), incoming);
  });
  Check(readOnly == whole, "the road on borrowed bytes answers as the road that owns them");

  // Borrowed UTF-8 that the road leaves to the caller converts to the text the road short of
  // its last step makes, with the same count of "?".
  const auto shortOfCodeChange = run([&](const IncomingContext& c) {
    return OutcomeOf(
        TakeIncomingRoad(TextView(incoming), c, RoadRequest{.end = RoadEnd::CodeOfKind}), incoming);
  });
  const auto utf8MayBeLeft = run([&](const IncomingContext& c) {
    IncomingConversion conversion = TakeIncomingRoad(
        TextView(incoming), c,
        RoadRequest{.end = RoadEnd::CodeOfKind, .utf8Converting = Utf8Converting::MayBeLeft});
    if (std::holds_alternative<Utf8LeftToConvert>(conversion.text)) {
      Text ks;
      const std::optional<std::size_t> unfit = ConvertUtf8ToKs(
          WithoutByteOrderMark(incoming), [&](TextView piece) { ks.append(piece); });
      Check(unfit.has_value(), "UTF-8 left to the caller converts");
      conversion.text = std::move(ks);
      conversion.unfitCharacters += unfit.value_or(0);
    }
    return OutcomeOf(conversion, incoming);
  });
  Check(utf8MayBeLeft == shortOfCodeChange, "UTF-8 left to the caller is the road's KS Code");

  const auto upToDetection = run([&](const IncomingContext& c) {
    return OutcomeOf(TakeIncomingRoad(incoming, c, RoadRequest{.end = RoadEnd::Detection}));
  });
  const auto referenceUpToDetection =
      run([&](const IncomingContext& c) { return ReferenceUpToDetection(incoming, c); });
  Check(upToDetection == referenceUpToDetection, "the road up to detection takes its steps");

  // Detection alone finds what the road up to detection found, without its text.
  const auto detected =
      run([&](const IncomingContext& c) {
        return OutcomeOf(
            TakeIncomingRoad(TextView(incoming), c, RoadRequest{.end = RoadEnd::KindOnly}));
      });
  auto expected = upToDetection;
  if (Outcome* outcome = std::get_if<Outcome>(&std::get<0>(expected))) {
    outcome->text.clear();
    outcome->unfitCharacters = 0;
    if (outcome->cameAsUtf8) outcome->kind = KoreanCode::None;
  }
  auto found = detected;
  if (Outcome* outcome = std::get_if<Outcome>(&std::get<0>(found))) {
    outcome->unfitCharacters = 0;
    if (outcome->cameAsUtf8) outcome->kind = KoreanCode::None;
  }
  Check(found == expected, "detection alone answers as the road up to detection");

  // The road in pieces, beside the whole road short of its last step.
  const RoadRequest shortOfCode{.end = RoadEnd::CodeOfKind};
  const auto inPieces = run([&](const IncomingContext& c) {
    Text written;
    const std::optional<IncomingConversion> road = TakeRoadInPieces(
        incoming, c, shortOfCode, [&](TextView piece) { written.append(piece); });
    if (road) {
      Check(written.empty(), "a text left to the whole road is not written");
      return OutcomeOf(*road, incoming);
    }
    // What is written is the text as the road leaves it, of a kind already in the code to write.
    const Outcome outcome = std::get<Outcome>(std::get<0>(shortOfCodeChange));
    const std::optional<DocumentCode> kindCode = DocumentCodeOfKind(outcome.kind);
    Check(!kindCode || *kindCode == currentCode, "only text in the code to write is written");
    return Outcome{IncomingRefusal::None, written, outcome.kind, false, 0};
  });
  Check(inPieces == shortOfCodeChange, "the road in pieces writes what the whole road gives");
  return 0;
}
