#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "core/unicode/cp949_extension_pairs.h"
#include "core/korean/iso_designator.h"
#include "core/korean/iso_to_ks.h"
#include "core/korean/korean_code_detection.h"
#include "core/korean/ks_to_iso.h"
#include "core/korean/ks_to_shift_ks.h"
#include "core/unicode/ks_to_utf8.h"
#include "core/gateway/replace_a0_with_space.h"
#include "core/korean/shift_ks_to_ks.h"
#include "core/unicode/utf8.h"
#include "core/unicode/utf8_to_ks.h"

namespace tavelnor {
namespace {

constexpr std::size_t SmallSize = 32 * 1024;
constexpr std::size_t LargeSize = 64 * 1024 * 1024;

// KS Code mail text: lines of about 70 bytes of Hangul words of two to four syllables, now and
// then an ASCII word, spaces between words, CR LF at the end of each line.
Text MakeKsMail(std::size_t size) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> syllableFirst(0xB0, 0xC8);
  std::uniform_int_distribution<int> syllableSecond(0xA1, 0xFE);
  std::uniform_int_distribution<int> syllables(2, 4);
  std::uniform_int_distribution<int> letter('a', 'z');
  Text text;
  text.reserve(size + 128);
  while (text.size() < size) {
    std::size_t lineStart = text.size();
    while (text.size() - lineStart < 70) {
      if (random() % 8 == 0) {
        for (int n = syllables(random) + 2; n > 0; --n) text += static_cast<char>(letter(random));
      } else {
        for (int n = syllables(random); n > 0; --n) {
          text += static_cast<char>(syllableFirst(random));
          text += static_cast<char>(syllableSecond(random));
        }
      }
      text += ' ';
    }
    text += "\r\n";
  }
  return text;
}

// The KS mail as CP949 sends it: every sixteenth syllable one that CP949 adds, a lead byte
// 0x81-0xC5 before a letter.
Text WithExtensionPairs(TextView ks) {
  Text text(ks);
  std::size_t pairs = 0;
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) < 0x80) continue;
    if (pairs++ % 16 == 0) {
      text[at] = static_cast<char>(0x81 + static_cast<unsigned char>(text[at]) % 0x45);
      text[at + 1] = static_cast<char>('a' + static_cast<unsigned char>(text[at + 1]) % 26);
    }
    ++at;
  }
  return text;
}

enum class Form { Ks, ShiftKs, Iso, Cp949, Utf8 };
Text Utf8Of(TextView ks) {
  Text utf8;
  ConvertKsToUtf8(ks, [&](TextView piece) { utf8.append(piece); });
  return utf8;
}

// Texts of about `size` bytes in `form`, cut at line ends from one mail of at least 2 MB, so
// that a small size is a run of distinct texts as pastes are: the same 32 KB converted over and
// over would let the branch predictor learn it.
const std::vector<Text>& Mails(Form form, std::size_t size) {
  static std::map<std::pair<Form, std::size_t>, std::vector<Text>> cache;
  auto found = cache.find({form, size});
  if (found != cache.end()) return found->second;
  constexpr std::size_t DistinctBytes = 2 << 20;
  const Text ks = MakeKsMail(std::max(size, DistinctBytes));
  std::vector<Text> mails;
  for (std::size_t start = 0; start < ks.size();) {
    const std::size_t lineEnd = ks.find(CrLf, std::min(start + size, ks.size()));
    const std::size_t end = lineEnd == Text::npos ? ks.size() : lineEnd + CrLf.size();
    const TextView piece = TextView(ks).substr(start, end - start);
    mails.push_back(form == Form::Ks        ? Text(piece)
                    : form == Form::ShiftKs ? ConvertKsToShiftKs(Text(piece))
                    : form == Form::Cp949   ? WithExtensionPairs(piece)
                    : form == Form::Utf8    ? Utf8Of(piece)
                                            : ConvertKsToIso(piece));
    start = end;
  }
  return cache.emplace(std::pair{form, size}, std::move(mails)).first->second;
}

template <typename Convert>
void RunOver(benchmark::State& state, Form form, Convert convert) {
  const std::vector<Text>& inputs = Mails(form, static_cast<std::size_t>(state.range(0)));
  std::size_t next = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    const Text& input = inputs[next];
    next = next + 1 == inputs.size() ? 0 : next + 1;
    auto result = convert(input);
    benchmark::DoNotOptimize(result);
    bytes += static_cast<int64_t>(input.size());
  }
  state.SetBytesProcessed(bytes);
}

void BM_DetectKoreanCode_ShiftKs(benchmark::State& state) {
  RunOver(state, Form::ShiftKs, DetectKoreanCode);
}
void BM_ContainsDoubleByteCharacter_Iso(benchmark::State& state) {
  RunOver(state, Form::Iso, ContainsDoubleByteCharacter);
}
void BM_ConvertKsToShiftKs(benchmark::State& state) {
  RunOver(state, Form::Ks, [](const Text& ks) { return ConvertKsToShiftKs(ks); });
}
void BM_ConvertShiftKsToKs(benchmark::State& state) {
  RunOver(state, Form::ShiftKs, [](const Text& shiftKs) { return ConvertShiftKsToKs(shiftKs); });
}
// The first pass of the filter, which shows the whole text converts before it is written.
void BM_CheckKsToShiftKs(benchmark::State& state) {
  RunOver(state, Form::Ks, [](TextView ks) {
    CheckKsToShiftKs(ks);
    return ks.size();
  });
}
void BM_CheckShiftKsToKs(benchmark::State& state) {
  RunOver(state, Form::ShiftKs, [](TextView shiftKs) {
    CheckShiftKsToKs(shiftKs);
    return shiftKs.size();
  });
}
// The streaming forms with a sink that keeps nothing.
void BM_ConvertKsToShiftKs_Pieces(benchmark::State& state) {
  RunOver(state, Form::Ks, [](TextView ks) {
    std::size_t written = 0;
    ConvertKsToShiftKs(ks, [&](TextView piece) { written += piece.size(); });
    return written;
  });
}
void BM_ConvertShiftKsToKs_Pieces(benchmark::State& state) {
  RunOver(state, Form::ShiftKs, [](TextView shiftKs) {
    std::size_t written = 0;
    ConvertShiftKsToKs(shiftKs, [&](TextView piece) { written += piece.size(); });
    return written;
  });
}
void BM_StripIsoDesignator(benchmark::State& state) {
  RunOver(state, Form::Iso, StripIsoDesignator);
}
void BM_ConvertIsoToKs(benchmark::State& state) {
  RunOver(state, Form::Iso, [](const Text& iso) { return ConvertIsoToKs(iso); });
}
void BM_ConvertKsToIso(benchmark::State& state) {
  RunOver(state, Form::Ks, [](TextView ks) { return ConvertKsToIso(ks); });
}
// The filter's forms: pieces and blocks given on as made, nowhere that holds the whole result.
void BM_ConvertKsToIso_Pieces(benchmark::State& state) {
  RunOver(state, Form::Ks, [](TextView ks) {
    std::size_t written = 0;
    ConvertKsToIso(ks, [&](TextView piece) { written += piece.size(); });
    return written;
  });
}
void BM_DecodeIsoToKs_Blocks(benchmark::State& state) {
  RunOver(state, Form::Iso, [](TextView iso) {
    std::size_t taken = 0;
    DecodeIsoToKs(iso, [&](TextView block) {
      taken += block.size();
      return true;
    });
    return taken;
  });
}
void BM_HoldsEightBitByte_Iso(benchmark::State& state) {
  RunOver(state, Form::Iso, HoldsEightBitByte);
}
// The pieces go where the filter sends them, nowhere that holds the whole result.
void BM_ConvertKsToUtf8(benchmark::State& state) {
  RunOver(state, Form::Ks, [](TextView ks) {
    std::size_t written = 0;
    ConvertKsToUtf8(ks, [&](TextView piece) { written += piece.size(); });
    return written;
  });
}
void BM_ConvertKsToUtf8_Cp949(benchmark::State& state) {
  RunOver(state, Form::Cp949, [](TextView ks) {
    std::size_t written = 0;
    ConvertKsToUtf8(ks, [&](TextView piece) { written += piece.size(); });
    return written;
  });
}
// What the road pays on KS text without CP949's extension pairs on its way into Shift-KS or
// ISO-2022-KR, and what it does with text that holds them.
void BM_FindCp949ExtensionPair(benchmark::State& state) {
  RunOver(state, Form::Ks, FindCp949ExtensionPair);
}
void BM_ReplaceCp949ExtensionPairs_Cp949(benchmark::State& state) {
  RunOver(state, Form::Cp949,
          [](const Text& ks) { return ReplaceCp949ExtensionPairs(ks).replaced; });
}
// UTF-8 Korean mail to KS Code in one walk; the pieces go nowhere that holds them.
void BM_ConvertUtf8ToKs(benchmark::State& state) {
  RunOver(state, Form::Utf8, [](TextView utf8) {
    std::size_t written = 0;
    ConvertUtf8ToKs(utf8, [&](TextView piece) { written += piece.size(); });
    return written;
  });
}
// The same on the threads the filter uses for a long text, in ordered pieces of a megabyte.
void BM_ConvertUtf8ToKsOnThreads(benchmark::State& state) {
  RunOver(state, Form::Utf8, [](TextView utf8) {
    std::size_t written = 0;
    ConvertUtf8ToKsOnThreads(utf8, [&](TextView piece) { written += piece.size(); });
    return written;
  });
}
// The road's recognition of UTF-8 Korean mail: every byte checked.
void BM_IsUtf8Text_Utf8(benchmark::State& state) { RunOver(state, Form::Utf8, IsUtf8Text); }
// The road's one look at a text, whole: KS text, whose kind its first bytes tell, and
// ISO-2022-KR, which holds SO and ESC.
void BM_SurveyText_Ks(benchmark::State& state) { RunOver(state, Form::Ks, SurveyText); }
void BM_SurveyText_Iso(benchmark::State& state) { RunOver(state, Form::Iso, SurveyText); }
// The road's UTF-8 step on KS text, which it must turn away.
void BM_IsUtf8Text_Ks(benchmark::State& state) { RunOver(state, Form::Ks, IsUtf8Text); }
// --detect on ISO-2022-KR: decoded only until the first Korean character.
void BM_DetectIso(benchmark::State& state) {
  RunOver(state, Form::Iso, [](TextView iso) {
    KoreanCodeDetector detector;
    DecodeIsoToKs(iso, [&](TextView block) { return detector.Take(block); });
    return detector.Finish();
  });
}
void BM_ReplaceA0WithSpace(benchmark::State& state) {
  RunOver(state, Form::Ks, [](Text ks) { return ReplaceA0WithSpace(std::move(ks)); });
}

#define TAVELNOR_CONVERTER_BENCHMARK(name) \
  BENCHMARK(name)->Arg(SmallSize)->Arg(LargeSize)->Unit(benchmark::kMicrosecond)

TAVELNOR_CONVERTER_BENCHMARK(BM_DetectKoreanCode_ShiftKs);
TAVELNOR_CONVERTER_BENCHMARK(BM_ContainsDoubleByteCharacter_Iso);
TAVELNOR_CONVERTER_BENCHMARK(BM_ConvertKsToShiftKs);
TAVELNOR_CONVERTER_BENCHMARK(BM_ConvertShiftKsToKs);
TAVELNOR_CONVERTER_BENCHMARK(BM_CheckKsToShiftKs);
TAVELNOR_CONVERTER_BENCHMARK(BM_CheckShiftKsToKs);
TAVELNOR_CONVERTER_BENCHMARK(BM_ConvertKsToShiftKs_Pieces);
TAVELNOR_CONVERTER_BENCHMARK(BM_ConvertShiftKsToKs_Pieces);
TAVELNOR_CONVERTER_BENCHMARK(BM_StripIsoDesignator);
TAVELNOR_CONVERTER_BENCHMARK(BM_ConvertIsoToKs);
TAVELNOR_CONVERTER_BENCHMARK(BM_ConvertKsToIso);
TAVELNOR_CONVERTER_BENCHMARK(BM_ConvertKsToIso_Pieces);
TAVELNOR_CONVERTER_BENCHMARK(BM_DecodeIsoToKs_Blocks);
TAVELNOR_CONVERTER_BENCHMARK(BM_HoldsEightBitByte_Iso);
TAVELNOR_CONVERTER_BENCHMARK(BM_ReplaceA0WithSpace);
TAVELNOR_CONVERTER_BENCHMARK(BM_ConvertKsToUtf8);
TAVELNOR_CONVERTER_BENCHMARK(BM_ConvertKsToUtf8_Cp949);
TAVELNOR_CONVERTER_BENCHMARK(BM_FindCp949ExtensionPair);
TAVELNOR_CONVERTER_BENCHMARK(BM_ReplaceCp949ExtensionPairs_Cp949);
TAVELNOR_CONVERTER_BENCHMARK(BM_IsUtf8Text_Ks);
TAVELNOR_CONVERTER_BENCHMARK(BM_ConvertUtf8ToKs);
// Timed by the clock on the wall: the threads' time is not the caller's.
TAVELNOR_CONVERTER_BENCHMARK(BM_ConvertUtf8ToKsOnThreads)->UseRealTime();
TAVELNOR_CONVERTER_BENCHMARK(BM_IsUtf8Text_Utf8);
TAVELNOR_CONVERTER_BENCHMARK(BM_SurveyText_Ks);
TAVELNOR_CONVERTER_BENCHMARK(BM_SurveyText_Iso);
TAVELNOR_CONVERTER_BENCHMARK(BM_DetectIso);

}  // namespace
}  // namespace tavelnor
