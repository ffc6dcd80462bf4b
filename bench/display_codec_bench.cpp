/*
 * Times decoding text for display, encoding it back and mapping its units to byte offsets, for
 * three charsets at 32 KiB and 64 MiB. Sizes sets the argument pairs, and each benchmark body
 * casts the first to a FontCharset and asks SampleText for that many bytes. The samples live in
 * one static map, so a text is built once, outside the timed loops, and shared by the benchmarks.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <utility>

#include "core/korean/display_codec.h"
#include "core/korean/ks_to_shift_ks.h"

namespace tavelnor {
namespace {

// A line of Korean mail in KS Code: Hangul, Hanja, symbols, ASCII and a line break.
constexpr std::string_view KsLine =
    "\xC7\xD1\xB1\xB9\xBE\xEE \xB8\xDE\xC0\xCF\xC0\xBB \xC0\xD0\xBD\xC0\xB4\xCF\xB4\xD9. "
    "\xEC\xE9\xA1\xA4\xA3\xB1 Subject: test 2024\r\n";
// The same kind of line in CP932: kanji, kana, half-width katakana, ASCII.
constexpr std::string_view Cp932Line =
    "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67 "
    "\xB6\xC0\xB6\xC5 Re: mail\r\n";

// Whole lines only, so no character is split and the text may fall short of `size`: the 51-byte
// KsLine fits 642 times into 32768 bytes, giving 32742. The reference stays good because std::map
// does not move its elements.
const Text& SampleText(FontCharset charset, std::size_t size) {
  static std::map<std::pair<FontCharset, std::size_t>, Text> samples;
  Text& text = samples[{charset, size}];
  if (text.empty()) {
    const Text line = charset == FontCharset::Japanese ? Text(Cp932Line)
                      : charset == FontCharset::Ks       ? Text(KsLine)
                                                         : ConvertKsToShiftKs(Text(KsLine));
    while (text.size() + line.size() <= size) text += line;
  }
  return text;
}

void BM_Decode(benchmark::State& state) {
  const auto charset = static_cast<FontCharset>(state.range(0));
  const Text& text = SampleText(charset, static_cast<std::size_t>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(DecodeForDisplay(charset, text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Encode(benchmark::State& state) {
  const auto charset = static_cast<FontCharset>(state.range(0));
  const Text& text = SampleText(charset, static_cast<std::size_t>(state.range(1)));
  // Decoded before the loop, so only encoding is timed; the throughput still counts the encoded
  // bytes.
  const std::u32string shown = DecodeForDisplay(charset, text);
  for (auto _ : state) benchmark::DoNotOptimize(EncodeForDisplay(charset, shown));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_UnitMap(benchmark::State& state) {
  const auto charset = static_cast<FontCharset>(state.range(0));
  const Text& text = SampleText(charset, static_cast<std::size_t>(state.range(1)));
  for (auto _ : state) {
    // Built anew on each pass, so construction is timed with the one lookup at the middle.
    const DisplayUnitMap map(charset, text);
    benchmark::DoNotOptimize(map.ByteOffsetOfUnit(map.UnitCount() / 2));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (int charset : {0, 1, 2}) {
    for (int64_t size : {int64_t{32} << 10, int64_t{64} << 20}) benchmark->Args({charset, size});
  }
  benchmark->ArgNames({"charset", "bytes"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Decode)->Apply(Sizes);
BENCHMARK(BM_Encode)->Apply(Sizes);
BENCHMARK(BM_UnitMap)->Apply(Sizes);

}  // namespace
}  // namespace tavelnor
