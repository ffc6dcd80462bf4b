// The mail-gateway converters over a text box's worth of text (32000 bytes) and over 64 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "core/gateway/conv_table.h"
#include "core/gateway/eudora.h"
#include "core/gateway/quoted_printable.h"
#include "core/gateway/remove_line_breaks.h"
#include "core/gateway/seven_bit.h"
#include "core/gateway/shift_jis_to_shift_ks.h"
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

// Pieces of mail one after another in a random order (the same every run) to `bytes` bytes: a
// text that repeats one short sample lets the processor foresee every branch of a converter
// that branches on the bytes, as no mail does. Each `variant` is another order.
const Text& Mixed(std::span<const TextView> pieces, long bytes, unsigned variant = 0) {
  static std::map<std::tuple<const TextView*, long, unsigned>, Text> texts;
  Text& text = texts[{pieces.data(), bytes, variant}];
  if (!text.empty()) return text;
  std::mt19937 random(20240612 + variant);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  for (TextView piece = pieces[pick(random)];
       static_cast<long>(text.size() + piece.size()) <= bytes; piece = pieces[pick(random)]) {
    text.append(piece);
  }
  return text;
}

// The converters that keep or shrink the length have two forms: one reads the text and writes a
// new one, as the road does with bytes it borrows; the other works in a text of its own, as the
// road does with a text it owns, and is given its own copy of the text on each call (the copy
// is timed too).
template <typename Convert>
void Run(benchmark::State& state, const Text& text, Convert convert) {
  for (auto _ : state) benchmark::DoNotOptimize(convert(TextView(text)));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

template <typename Convert>
void RunInPlace(benchmark::State& state, const Text& text, Convert convert) {
  for (auto _ : state) benchmark::DoNotOptimize(convert(Text(text)));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// KS Hangul encoded, words of one to four syllables between ASCII, lines ending in soft and
// hard line breaks.
constexpr TextView QuotedPrintablePieces[] = {
    "=B0=A1=C7=D1 ", "mail text ", "=3D", "=\r\n", "=C8=AD=BF=E4=C0=CF ", "=C3=E2 ", "\r\n",
    "=BF=A3=C8=AD=B7=CE=BE=BE ", "5=C3=FE ", "20=C2=CA) ", "=B4=D9, ", "Seoul ",
};
constexpr TextView SevenBitSample = "0!GQ1[ 0!3*4Y abc\r\n";
constexpr TextView EudoraSample = "\xA1\xC1\x80\x81 Mac \xFF\xA5\x9F\xE0\r\n";
constexpr TextView LineBreaksSample =
    "\xB0\xA1\xC7\xD1 a line of gateway mail that was broken\r\n\r\r\n\n";

// Checked and decoded in one pass.
void BM_DecodeQuotedPrintable(benchmark::State& state) {
  Run(state, Mixed(QuotedPrintablePieces, state.range(0)),
      [](auto text) { return DecodeQuotedPrintable(std::move(text)); });
}
void BM_DecodeQuotedPrintableInPlace(benchmark::State& state) {
  RunInPlace(state, Mixed(QuotedPrintablePieces, state.range(0)),
             [](auto text) { return DecodeQuotedPrintable(std::move(text)); });
}

void BM_RestoreSevenBit(benchmark::State& state) {
  RecordingConversionPrompts prompts;
  Run(state, Repeated(SevenBitSample, state.range(0)),
      [&](auto text) { return RestoreSevenBit(std::move(text), prompts); });
}
void BM_RestoreSevenBitInPlace(benchmark::State& state) {
  RecordingConversionPrompts prompts;
  RunInPlace(state, Repeated(SevenBitSample, state.range(0)),
             [&](auto text) { return RestoreSevenBit(std::move(text), prompts); });
}

void BM_ConvertEudora(benchmark::State& state) {
  Run(state, Repeated(EudoraSample, state.range(0)),
      [](auto text) { return ConvertEudora(std::move(text)); });
}
void BM_ConvertEudoraInPlace(benchmark::State& state) {
  RunInPlace(state, Repeated(EudoraSample, state.range(0)),
             [](auto text) { return ConvertEudora(std::move(text)); });
}

void BM_RemoveLineBreaks(benchmark::State& state) {
  Run(state, Repeated(LineBreaksSample, state.range(0)),
      [](auto text) { return RemoveLineBreaks(std::move(text)); });
}
void BM_RemoveLineBreaksInPlace(benchmark::State& state) {
  RunInPlace(state, Repeated(LineBreaksSample, state.range(0)),
             [](auto text) { return RemoveLineBreaks(std::move(text)); });
}

// Hiragana, katakana, kanji (some that Shift-KS lacks), half-width katakana with voicing
// marks, ASCII.
constexpr TextView ShiftJisPieces[] = {
    "\x82\xA0\x82\xA2", "\x83\x4A\x83\x4B", "\x93\xFA\x96\x7B", "\x8C\xEA\x8D\x91", " ",
    "\xB6\xDE", "\xCA\xDF", "\xB1", " mail", "\r\n", "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD",
    "\x89\xEF\x8B\x63", "\x83\x81\x81\x5B\x83\x8B",
};

void BM_ConvertShiftJisToShiftKs(benchmark::State& state) {
  const Text& text = Mixed(ShiftJisPieces, state.range(0));
  RecordingConversionPrompts prompts;
  // The table is loaded on every call, as in use.
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertShiftJisToShiftKs(text, TAVELNOR_BUILT_CONV_DAT, prompts));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// The conversion alone, through a table loaded once. One short text converted again and again
// would teach the processor every branch of it, which in use the table's loading between calls
// wipes: short texts take turns, several of the same mix in other orders, together small enough
// to stay in the cache.
void BM_ConvertShiftJisToShiftKsLoaded(benchmark::State& state) {
  constexpr long TurnsBytes = 512L << 10;
  constexpr long MostTurns = 16;
  const long bytes = state.range(0);
  std::vector<const Text*> texts;
  for (long variant = 0; variant < std::clamp(TurnsBytes / bytes, 1L, MostTurns); ++variant) {
    texts.push_back(&Mixed(ShiftJisPieces, bytes, static_cast<unsigned>(variant)));
  }
  const ConvTable table = ConvTable::Load(TAVELNOR_BUILT_CONV_DAT);
  RecordingConversionPrompts prompts;
  std::size_t turn = 0;
  std::int64_t processed = 0;
  for (auto _ : state) {
    const Text& text = *texts[turn++ % texts.size()];
    benchmark::DoNotOptimize(ConvertShiftJisToShiftKs(text, table, prompts));
    processed += static_cast<std::int64_t>(text.size());
  }
  state.SetBytesProcessed(processed);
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
TAVELNOR_GATEWAY_BENCHMARK(BM_ConvertShiftJisToShiftKsLoaded);

}  // namespace
}  // namespace tavelnor
