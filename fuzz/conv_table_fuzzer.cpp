// The "conv.dat" loader on any file bytes. Its fields are those the layout of the file gives
// (commas and line ends between fields, quotes, trimmed spaces), read by the field reader
// a block of separators at a time where it can; it raises ErrInputPastEndOfFile exactly when
// they end before the table's, and otherwise gives a table whose lookups agree with an ordered
// search: the first pair of its own range whose source is the character looked up wins.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/comma_separated_fields.h"
#include "core/conv_table.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/comma_separated_fields_reference.h"

namespace tavelnor {
namespace {

std::optional<std::vector<Text>> FieldsOfReader(const Text& content, std::size_t count) {
  std::vector<Text> fields;
  if (!ReadCommaSeparatedFields(content, count,
                                [&](TextView field) { fields.emplace_back(field); })) {
    return std::nullopt;
  }
  return fields;
}

// One file for the whole run, rewritten for every input.
const std::string& TableFile() {
  static const std::string path = [] {
    char name[] = "/tmp/tavelnor-conv-table-fuzz-XXXXXX";
    const int descriptor = mkstemp(name);
    fuzz::Check(descriptor >= 0, "a temporary file can be made");
    close(descriptor);
    return std::string(name);
  }();
  return path;
}

void CheckLookups(const ConvTable& table, const std::vector<Text>& fields, TextView input) {
  using fuzz::Check;
  std::map<unsigned, std::size_t> firstDoubleByte;
  for (std::size_t pair = 0; pair < ConvDoubleBytePairs; ++pair) {
    const Text& source = fields[2 * pair];
    if (source.size() == 2)
      firstDoubleByte.emplace(ByteAt(source, 0) * 256u + ByteAt(source, 1), pair);
  }
  const auto expectTarget = [&](std::optional<TextView> target, std::optional<std::size_t> pair) {
    Check(pair ? target && *target == fields[2 * *pair + 1] : !target,
          "a lookup gives the target of the first matching pair");
  };
  // Two bytes are a double-byte character when the first is a lead byte.
  const auto doubleByteCharacter = [](unsigned code) {
    return IsLeadByte(static_cast<unsigned char>(code >> 8));
  };
  for (const auto& [code, pair] : firstDoubleByte) {
    expectTarget(table.DoubleByteTarget(code),
                 doubleByteCharacter(code) ? std::optional(pair) : std::nullopt);
  }
  for (std::size_t i = 0; i + 1 < input.size(); i += 2) {
    const unsigned code = ByteAt(input, i) * 256u + ByteAt(input, i + 1);
    const auto found = firstDoubleByte.find(code);
    expectTarget(table.DoubleByteTarget(code),
                 found == firstDoubleByte.end() || !doubleByteCharacter(code)
                     ? std::nullopt
                     : std::optional(found->second));
  }
  Check(!table.DoubleByteTarget(0x10000), "a code past two bytes has no pair");
  // Only the half-width katakana are looked up.
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::optional<std::size_t> first;
    for (std::size_t pair = ConvDoubleBytePairs; pair < ConvPairs && !first; ++pair) {
      if (fields[2 * pair] == Text(1, static_cast<char>(byte))) first = pair;
    }
    expectTarget(table.HalfWidthTarget(static_cast<unsigned char>(byte)),
                 byte >= 0xA1 && byte <= 0xDD ? first : std::nullopt);
  }
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  if (size == 0) return 0;
  // The first byte asks for enough empty fields after the input for a whole table, so that
  // most inputs load; the others mostly end early.
  const bool padded = data[0] % 2 == 1;
  Text content(AsText(data + 1, size - 1));
  if (padded) content += "\n" + Text(ConvFields, ',');

  const auto fields = reference::ReadCommaSeparatedFields(content, ConvFields);
  Check(FieldsOfReader(content, ConvFields) == fields, "the field reader follows the layout");

  std::ofstream(TableFile(), std::ios::binary | std::ios::trunc) << content;
  const auto table =
      ResultUnlessError(ErrInputPastEndOfFile, [] { return ConvTable::Load(TableFile()); });
  Check(table.has_value() == fields.has_value(),
        "a table loads exactly when the file has its fields");
  if (table) CheckLookups(*table, *fields, content);
  return 0;
}
