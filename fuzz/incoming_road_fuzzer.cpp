// The road of incoming text, in every conversion mode and document code, with the shipped
// "conv.dat" and prompts that answer the 7bit question from the input: the result, the kind,
// the refusal, the error raised and the prompts' calls are those of the steps of the road done
// one by one with the converters themselves. Only ErrInvalidArgument ever ends the road.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <variant>

#include "core/document_code.h"
#include "core/eudora.h"
#include "core/incoming_road.h"
#include "core/iso_designator.h"
#include "core/iso_to_ks.h"
#include "core/korean_code_detection.h"
#include "core/ks_to_iso.h"
#include "core/ks_to_shift_ks.h"
#include "core/quoted_printable.h"
#include "core/remove_line_breaks.h"
#include "core/replace_a0_with_space.h"
#include "core/seven_bit.h"
#include "core/shift_jis_to_shift_ks.h"
#include "core/shift_ks_to_ks.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

struct Outcome {
  IncomingRefusal refusal = IncomingRefusal::None;
  Text text;
  std::string_view kind = KindNone;
  bool operator==(const Outcome&) const = default;
};

// The outcome, or the number of the error that ended the road.
using Ending = std::variant<Outcome, int>;

template <typename Road>
Ending EndingOf(Road&& road) {
  try {
    return road();
  } catch (const TavelnorError& error) {
    return error.number();
  }
}

Outcome Refused(IncomingRefusal refusal) { return Outcome{refusal, {}, KindNone}; }

// The steps up to detection, one by one.
Outcome ReferenceUpToDetection(Text text, const IncomingContext& context) {
  const std::string_view mode = context.conversionMode;
  ConversionPrompts& prompts = *context.prompts;
  if (mode == ModeShiftJis) text = ConvertShiftJisToShiftKs(text, context.convDatPath, prompts);
  if (mode == ModeSevenBit) {
    text = RestoreSevenBit(text, prompts);
    if (text.empty()) return Refused(IncomingRefusal::NotSevenBit);
  }
  if (mode == ModeEudora) text = ConvertEudora(text);
  if (mode == ModeQuotedPrintable) {
    if (!IsQuotedPrintable(text)) return Refused(IncomingRefusal::NotQuotedPrintable);
    text = DecodeQuotedPrintable(text);
  }
  if (!ContainsDoubleByteCharacter(text) && text.find(ShiftOut) != Text::npos) {
    text = ConvertIsoToKs(text);
  }
  text = StripIsoDesignator(text);
  const std::string_view kind = DetectKoreanCode(text);
  return Outcome{IncomingRefusal::None, text, kind};
}

Outcome ReferenceRoad(Text incoming, const IncomingContext& context) {
  Outcome detected = ReferenceUpToDetection(std::move(incoming), context);
  if (detected.refusal != IncomingRefusal::None) return detected;
  Text& text = detected.text;
  std::string_view kind = detected.kind;
  if (kind == KindKs) text = ReplaceA0WithSpace(text);
  if (context.conversionMode == ModeNifty) text = RemoveLineBreaks(text);
  if (context.currentCode != CodeShiftKs && kind == KindKw) {
    text = ConvertShiftKsToKs(text);
    kind = KindKs;
  }
  if (context.currentCode == CodeIso2022Kr && kind == KindKs) text = ConvertKsToIso(text);
  if (context.currentCode == CodeShiftKs && kind == KindKs) text = ConvertKsToShiftKs(text);
  return detected;
}

Outcome OutcomeOf(const IncomingConversion& conversion) {
  return Outcome{conversion.refusal, conversion.text, conversion.kind};
}

constexpr std::array<std::string_view, 6> Modes = {ModeNone,   ModeQuotedPrintable, ModeSevenBit,
                                                   ModeEudora, ModeNifty,           ModeShiftJis};

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  FuzzedDataProvider provider(data, size);
  // Now and then a mode that only looks like one: it must do nothing.
  const std::size_t modeIndex = provider.ConsumeIntegralInRange<std::size_t>(0, Modes.size());
  const std::string mode = modeIndex < Modes.size() ? std::string(Modes[modeIndex])
                                                    : provider.ConsumeRandomLengthString(8);
  const int currentCode = provider.ConsumeIntegralInRange(0, 2);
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
      run([&](const IncomingContext& c) { return OutcomeOf(ConvertIncoming(incoming, c)); });
  const auto reference = run([&](const IncomingContext& c) { return ReferenceRoad(incoming, c); });
  Check(whole == reference, "the road takes its steps in order");
  if (const int* number = std::get_if<int>(&std::get<0>(whole))) {
    Check(*number == ErrInvalidArgument, "only a character that cannot exist ends the road");
  }

  const auto upToDetection = run([&](const IncomingContext& c) {
    return OutcomeOf(ConvertIncomingUpToDetection(incoming, c));
  });
  const auto referenceUpToDetection =
      run([&](const IncomingContext& c) { return ReferenceUpToDetection(incoming, c); });
  Check(upToDetection == referenceUpToDetection, "the road up to detection takes its steps");
  return 0;
}
