// The Shift-JIS conversion on any text with a "conv.dat" of a few pairs drawn from the input,
// laid over an empty table or over the shipped one (where nearly every character has a
// target, as in use): the result is what a plain walk over the characters gives, with an
// ordered pass over the table and the last character of the output found by reading the whole
// output again at every voicing mark; "<NA>" is reported exactly when the result holds it. A
// pair of flags repeats the text past several stretches of the conversion's common characters;
// another writes the table file as the shipped one is, its fields unquoted where they can be.
// The first pair left over, with no pair and no Korean code to hold it, is the walk's too.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/gateway/conv_table.h"
#include "core/gateway/shift_jis_to_shift_ks.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/comma_separated_fields_reference.h"
#include "tests/reference/shift_jis_to_shift_ks_reference.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

using reference::ConvPair;

// The table as "conv.dat" holds it, one pair a line: every field quoted, so none may hold a
// quote, or, when `plain`, as the shipped file is, a field quoted only where it must be.
Text TableFileContent(const std::vector<ConvPair>& table, bool plain) {
  const auto field = [&](const Text& text) {
    return plain && text.find_first_of(" ,\r\n") == Text::npos ? text : '"' + text + '"';
  };
  Text content;
  for (const ConvPair& pair : table) {
    content += field(pair.source) + ',' + field(pair.target) + "\r\n";
  }
  return content;
}

Text WithoutQuotes(Text text) {
  std::replace(text.begin(), text.end(), '"', '\'');
  return text;
}

// The pairs of the shipped table, read once.
const std::vector<ConvPair>& ShippedTable() {
  static const std::vector<ConvPair> table = [] {
    std::ifstream file(TAVELNOR_SHIPPED_CONV_DAT, std::ios::binary);
    const Text content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::optional<std::vector<Text>> fields =
        reference::ReadCommaSeparatedFields(content, ConvFields);
    fuzz::Check(fields.has_value(), "the shipped table reads");
    std::vector<ConvPair> pairs(ConvPairs);
    for (std::size_t pair = 0; pair < ConvPairs; ++pair) {
      pairs[pair] = {(*fields)[2 * pair], (*fields)[2 * pair + 1]};
    }
    return pairs;
  }();
  return table;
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
  const auto flags = provider.ConsumeIntegral<std::uint8_t>();
  std::vector<ConvPair> table = flags & 1 ? ShippedTable() : std::vector<ConvPair>(ConvPairs);
  for (int count = provider.ConsumeIntegralInRange(0, 12); count > 0; --count) {
    ConvPair& pair = table[provider.ConsumeIntegralInRange<std::size_t>(0, ConvPairs - 1)];
    pair.source = WithoutQuotes(provider.ConsumeRandomLengthString(3));
    pair.target = WithoutQuotes(provider.ConsumeRandomLengthString(5));
  }
  Text text = provider.ConsumeRemainingBytesAsString();
  if ((flags & 6) == 6 && !text.empty()) {
    const Text once = text;
    while (text.size() < 2 * 4096 + 256) text += once;
  }
  std::ofstream(TableFile(), std::ios::binary | std::ios::trunc)
      << TableFileContent(table, flags & 8);

  RecordingConversionPrompts prompts;
  const ShiftJisConversion conversion =
      ConvertShiftJisNotingLeftOver(text, ConvTable::Load(TableFile()), prompts);
  const Text& result = conversion.text;
  Check(result == reference::ConvertShiftJisToShiftKs(text, table),
        "the conversion follows the walk");
  const std::optional<LeftOverPair> leftOver = reference::FirstLeftOverPair(text, table);
  Check(conversion.firstLeftOver.has_value() == leftOver.has_value() &&
            (!leftOver || (conversion.firstLeftOver->code == leftOver->code &&
                           conversion.firstLeftOver->line == leftOver->line &&
                           conversion.firstLeftOver->column == leftOver->column)),
        "the first left-over pair and its place are the walk's");
  Check(prompts.reports == (result.find("<NA>") != Text::npos ? 1 : 0),
        "\"<NA>\" is reported once exactly when the result holds it");
  return 0;
}
