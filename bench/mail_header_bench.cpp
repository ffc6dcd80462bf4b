// One message through the reading view and the rewrite, with header fields of the shapes that
// once took time growing with the square of their length: a Subject of "=?a?B? x" starts up to
// one "?=" at its end, and a Content-Type name of such starts (which the parser decodes). The
// time per byte must stay flat as the field doubles from 25 KB to 400 KB.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/mail_road.h"
#include "cli/mime_message.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

std::string Starts(std::size_t size) {
  std::string starts;
  while (starts.size() < size) starts += "=?a?B? x";
  return starts;
}

std::string SubjectMessage(std::size_t size) {
  return "From: a@example.kr\nSubject: " + Starts(size) + "?=\nMessage-ID: <x@example.kr>\n\nbody\n";
}

std::string NameMessage(std::size_t size) {
  return "From: a@example.kr\nMIME-Version: 1.0\nContent-Type: text/plain; name=\"" + Starts(size) +
         "\"\n\nbody\n";
}

template <std::string (*Make)(std::size_t)>
void ReadingView(benchmark::State& state, bool rewrite) {
  const std::string message = Make(static_cast<std::size_t>(state.range(0)));
  RecordingConversionPrompts prompts;
  const MailRoad road{
      .convDatPath = {}, .prompts = &prompts, .utf8Output = true, .rewrite = rewrite};
  const FilterCode utf8{.code = DocumentCode::Ks, .utf8 = true};
  for (auto _ : state) {
    ConvertedMessage converted = ConvertMailMessage(message, road, utf8);
    benchmark::DoNotOptimize(converted.pieces);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message.size()));
  state.SetComplexityN(state.range(0));
}

void LongSubject(benchmark::State& state) { ReadingView<SubjectMessage>(state, false); }
void LongSubjectRewritten(benchmark::State& state) { ReadingView<SubjectMessage>(state, true); }
void LongPartName(benchmark::State& state) { ReadingView<NameMessage>(state, false); }

BENCHMARK(LongSubject)->RangeMultiplier(2)->Range(25 << 10, 400 << 10)->Complexity();
BENCHMARK(LongSubjectRewritten)->RangeMultiplier(2)->Range(25 << 10, 400 << 10)->Complexity();
BENCHMARK(LongPartName)->RangeMultiplier(2)->Range(25 << 10, 400 << 10)->Complexity();

}  // namespace
}  // namespace tavelnor
