// The Shift-JIS conversion on any text with a "conv.dat" of a few pairs drawn from the input:
// the result is what a plain walk over the characters gives, with an ordered search of the
// table and the last character of the output found by reading the whole output again at every
// voicing mark; "<NA>" is reported exactly when the result holds it.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/conv_table.h"
#include "core/shift_jis_to_shift_ks.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/shift_jis_to_shift_ks_reference.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

using reference::ConvPair;

// The table as "conv.dat" holds it: every field quoted, so none may hold a quote.
Text TableFileContent(const std::vector<ConvPair>& table) {
  Text content;
  for (const ConvPair& pair : table) {
    content += '"' + pair.source + "\",\"" + pair.target + "\"\r\n";
  }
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
  std::vector<ConvPair> table(ConvPairs);
  for (int count = provider.ConsumeIntegralInRange(0, 12); count > 0; --count) {
    ConvPair& pair = table[provider.ConsumeIntegralInRange<std::size_t>(0, ConvPairs - 1)];
    pair.source = WithoutQuotes(provider.ConsumeRandomLengthString(3));
    pair.target = WithoutQuotes(provider.ConsumeRandomLengthString(5));
  }
  const Text text = provider.ConsumeRemainingBytesAsString();
  std::ofstream(TableFile(), std::ios::binary | std::ios::trunc) << TableFileContent(table);

  RecordingConversionPrompts prompts;
  const Text result = ConvertShiftJisToShiftKs(text, TableFile(), prompts);
  Check(result == reference::ConvertShiftJisToShiftKs(text, table),
        "the conversion follows the walk");
  Check(prompts.reports == (result.find("<NA>") != Text::npos ? 1 : 0),
        "\"<NA>\" is reported once exactly when the result holds it");
  return 0;
}
