// The mail-gateway converters over a text box's worth of text (32000 bytes) and over 64 MB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <utility>

#include "core/conv_table.h"
#include "core/eudora.h"
#include "core/quoted_printable.h"
#include "core/remove_line_breaks.h"
#include "core/seven_bit.h"
#include "core/shift_jis_to_shift_ks.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

constexpr long TextBoxBytes = 32000;
constexpr long LargeBytes = 64L << 20;

// `sample` repeated to `bytes` bytes, cut at a whole sample so that no character is split.
const Text& Repeated(TextView sample, long bytes) {
  static std::map<std::pair<Text, long>, Text> texts;
  Text& text = texts[{Text(sample), bytes}];
  if (text.empty()) {
    while (static_cast<long>(text.size() + sample.size()) <= bytes) text.append(sample);
  }
  return text;
}

// The converters that keep or shrink the length have two forms: one reads the text and writes a
// new one, as the road does with bytes it borrows; the other works in a text of its own, as the
// road does with a text it owns, and is given its own copy of the text on each call (the copy
// is timed too).
template <typename Convert>
void Run(benchmark::State& state, TextView sample, Convert convert) {
  const Text& text = Repeated(sample, state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(convert(TextView(text)));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

template <typename Convert>
void RunInPlace(benchmark::State& state, TextView sample, Convert convert) {
  const Text& text = Repeated(sample, state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(convert(Text(text)));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// KS Hangul (B0 A1, C7 D1) encoded, with soft line breaks.
constexpr TextView QuotedPrintableSample = "=B0=A1=C7=D1 mail text =3D=\r\n";
constexpr TextView SevenBitSample = "0!GQ1[ 0!3*4Y abc\r\n";
constexpr TextView EudoraSample = "\xA1\xC1\x80\x81 Mac \xFF\xA5\x9F\xE0\r\n";
constexpr TextView LineBreaksSample =
    "\xB0\xA1\xC7\xD1 a line of gateway mail that was broken\r\n\r\r\n\n";

// Checked and decoded in one pass.
void BM_DecodeQuotedPrintable(benchmark::State& state) {
  Run(state, QuotedPrintableSample, [](auto text) { return DecodeQuotedPrintable(std::move(text)); });
}
void BM_DecodeQuotedPrintableInPlace(benchmark::State& state) {
  RunInPlace(state, QuotedPrintableSample,
             [](auto text) { return DecodeQuotedPrintable(std::move(text)); });
}

void BM_RestoreSevenBit(benchmark::State& state) {
  RecordingConversionPrompts prompts;
  Run(state, SevenBitSample, [&](auto text) { return RestoreSevenBit(std::move(text), prompts); });
}
void BM_RestoreSevenBitInPlace(benchmark::State& state) {
  RecordingConversionPrompts prompts;
  RunInPlace(state, SevenBitSample,
             [&](auto text) { return RestoreSevenBit(std::move(text), prompts); });
}

void BM_ConvertEudora(benchmark::State& state) {
  Run(state, EudoraSample, [](auto text) { return ConvertEudora(std::move(text)); });
}
void BM_ConvertEudoraInPlace(benchmark::State& state) {
  RunInPlace(state, EudoraSample, [](auto text) { return ConvertEudora(std::move(text)); });
}

void BM_RemoveLineBreaks(benchmark::State& state) {
  Run(state, LineBreaksSample, [](auto text) { return RemoveLineBreaks(std::move(text)); });
}
void BM_RemoveLineBreaksInPlace(benchmark::State& state) {
  RunInPlace(state, LineBreaksSample, [](auto text) { return RemoveLineBreaks(std::move(text)); });
}

// Hiragana, katakana, kanji, half-width katakana with voicing marks, ASCII.
constexpr TextView ShiftJisSample =
    "\x82\xA0\x82\xA2\x83\x4A\x83\x4B\x93\xFA\x96\x7B\x8C\xEA\x8D\x91 \xB6\xDE\xCA\xDF\xB1"
    " mail\r\n";

void BM_ConvertShiftJisToShiftKs(benchmark::State& state) {
  const Text& text = Repeated(ShiftJisSample, state.range(0));
  RecordingConversionPrompts prompts;
  // The table is loaded on every call, as in use.
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertShiftJisToShiftKs(text, TAVELNOR_BUILT_CONV_DAT, prompts));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Loading alone, the fixed part of every Shift-JIS conversion.
void BM_LoadConvTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ConvTable::Load(TAVELNOR_BUILT_CONV_DAT));
}
BENCHMARK(BM_LoadConvTable)->Unit(benchmark::kMicrosecond);

#define TAVELNOR_GATEWAY_BENCHMARK(name) \
  BENCHMARK(name)->Arg(TextBoxBytes)->Arg(LargeBytes)->Unit(benchmark::kMicrosecond)

TAVELNOR_GATEWAY_BENCHMARK(BM_DecodeQuotedPrintable);
TAVELNOR_GATEWAY_BENCHMARK(BM_DecodeQuotedPrintableInPlace);
TAVELNOR_GATEWAY_BENCHMARK(BM_RestoreSevenBit);
TAVELNOR_GATEWAY_BENCHMARK(BM_RestoreSevenBitInPlace);
TAVELNOR_GATEWAY_BENCHMARK(BM_ConvertEudora);
TAVELNOR_GATEWAY_BENCHMARK(BM_ConvertEudoraInPlace);
TAVELNOR_GATEWAY_BENCHMARK(BM_RemoveLineBreaks);
TAVELNOR_GATEWAY_BENCHMARK(BM_RemoveLineBreaksInPlace);
TAVELNOR_GATEWAY_BENCHMARK(BM_ConvertShiftJisToShiftKs);

}  // namespace
}  // namespace tavelnor
