// The Shift-JIS conversion on any text with a "conv.dat" of a few pairs drawn from the input:
// the result is what a plain walk over the characters gives, with an ordered search of the
// table and the last character of the output found by reading the whole output again at every
// voicing mark; "<NA>" is reported exactly when the result holds it.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "core/character.h"
#include "core/conv_table.h"
#include "core/conversion_prompts.h"
#include "core/shift_jis_to_shift_ks.h"
#include "fuzz/fuzz_check.h"

namespace tavelnor {
namespace {

struct Pair {
  Text source;
  Text target;
};

class CountingPrompts : public ConversionPrompts {
 public:
  bool AskAssumeHangulOnly() override { return true; }
  void ReportUnconvertibleCharacters() override { ++reports; }
  int reports = 0;
};

constexpr std::array<unsigned, 20> VoiceableKana = {
    0x864A, 0x864C, 0x864E, 0x8650, 0x8652, 0x8654, 0x8656, 0x8658, 0x865A, 0x865C,
    0x865E, 0x8660, 0x8663, 0x8665, 0x8667, 0x866E, 0x8671, 0x8674, 0x8677, 0x867A};
constexpr std::array<unsigned, 5> SemiVoiceableKana = {0x866E, 0x8671, 0x8674, 0x8677, 0x867A};

// Where the last character of `text` starts in its character view.
std::size_t LastCharacterStart(TextView text) {
  std::size_t last = 0;
  ForEachCharacter(text, [&](std::size_t index, std::size_t) { last = index; });
  return last;
}

Text Character(unsigned code) {
  Text character;
  AppendCharacter(character, code);
  return character;
}

const Text* FindTarget(const std::vector<Pair>& table, std::size_t from, std::size_t to,
                       TextView source) {
  for (std::size_t pair = from; pair < to; ++pair) {
    if (table[pair].source == source) return &table[pair].target;
  }
  return nullptr;
}

// A voicing mark merges into the last character of `out` when that is a listed double-byte
// kana, else it is appended as the standalone mark.
void AppendMark(Text& out, bool first, unsigned standalone, unsigned step,
                const unsigned* kanaBegin, const unsigned* kanaEnd, bool voicesU) {
  if (!first && !out.empty()) {
    const std::size_t last = LastCharacterStart(out);
    if (last + 2 == out.size()) {
      const unsigned code = CharacterCodeAt(out, last);
      if (std::find(kanaBegin, kanaEnd, code) != kanaEnd || (voicesU && code == 0x8645)) {
        out.resize(last);
        out += Character(code == 0x8645 ? 0x8694 : code + step);
        return;
      }
    }
  }
  out += Character(standalone);
}

Text ReferenceShiftJisToShiftKs(TextView text, const std::vector<Pair>& table) {
  Text out;
  ForEachCharacter(text, [&](std::size_t index, std::size_t width) {
    const TextView character = text.substr(index, width);
    const unsigned char byte = ByteAt(text, index);
    if (width == 2) {
      const Text* target = FindTarget(table, 0, ConvDoubleBytePairs, character);
      out += target == nullptr ? Text(character) : target->empty() ? "<NA>" : *target;
    } else if (byte >= 0xA1 && byte <= 0xDD) {
      const Text* target = FindTarget(table, ConvDoubleBytePairs, ConvPairs, character);
      out += target == nullptr ? Text(character) : *target;
    } else if (byte == 0xDE) {
      AppendMark(out, index == 0, 0x8167, 1, VoiceableKana.begin(), VoiceableKana.end(), true);
    } else if (byte == 0xDF) {
      AppendMark(out, index == 0, 0x8165, 2, SemiVoiceableKana.begin(), SemiVoiceableKana.end(),
                 false);
    } else {
      out += character;
    }
  });
  return out;
}

// The table as "conv.dat" holds it: every field quoted, so none may hold a quote.
Text TableFileContent(const std::vector<Pair>& table) {
  Text content;
  for (const Pair& pair : table) content += '"' + pair.source + "\",\"" + pair.target + "\"\r\n";
  return content;
}

Text WithoutQuotes(Text text) {
  std::replace(text.begin(), text.end(), '"', '\'');
  return text;
}

const std::string& TableFile() {
  static const std::string path = [] {
    char name[] = "/tmp/tavelnor-shift-jis-fuzz-XXXXXX";
    const int descriptor = mkstemp(name);
    fuzz::Check(descriptor >= 0, "a temporary file can be made");
    close(descriptor);
    return std::string(name);
  }();
  return path;
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  FuzzedDataProvider provider(data, size);
  std::vector<Pair> table(ConvPairs);
  for (int count = provider.ConsumeIntegralInRange(0, 12); count > 0; --count) {
    Pair& pair = table[provider.ConsumeIntegralInRange<std::size_t>(0, ConvPairs - 1)];
    pair.source = WithoutQuotes(provider.ConsumeRandomLengthString(3));
    pair.target = WithoutQuotes(provider.ConsumeRandomLengthString(5));
  }
  const Text text = provider.ConsumeRemainingBytesAsString();
  std::ofstream(TableFile(), std::ios::binary | std::ios::trunc) << TableFileContent(table);

  CountingPrompts prompts;
  const Text result = ConvertShiftJisToShiftKs(text, TableFile(), prompts);
  Check(result == ReferenceShiftJisToShiftKs(text, table), "the conversion follows the walk");
  Check(prompts.reports == (result.find("<NA>") != Text::npos ? 1 : 0),
        "\"<NA>\" is reported once exactly when the result holds it");
  return 0;
}
