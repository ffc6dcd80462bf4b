// The "conv.dat" loader on any file bytes. Its fields are those the layout of the file gives
// (commas and line ends between fields, quotes, trimmed spaces), read by the field reader
// a block of separators at a time where it can; it raises ErrInputPastEndOfFile exactly when
// they end before the table's, and otherwise gives a table whose lookups, of every character,
// agree with an ordered search: the first pair of its own range whose source is the character
// looked up wins, and a pair that CP932 holds twice takes its twin's target where the table
// has the twin. A flag lays the input out as lines of source, comma, target and line end, many
// of the shipped file's shape, some odd, repeated to fill the table when asked.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/gateway/comma_separated_fields.h"
#include "core/gateway/conv_table.h"
#include "core/unicode/cp932_twins.h"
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

// A double-byte character made of the first two of `bytes`, 0 for any missing: a lead byte and
// a second byte from 0x40 on.
Text DoubleByteCharacterOf(TextView bytes) {
  const auto byteAt = [&](std::size_t index) {
    return index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0u;
  };
  const unsigned lead = byteAt(0) % 60;
  return {static_cast<char>(lead < 31 ? 0x81 + lead : 0xE0 + lead - 31),
          static_cast<char>(0x40 + byteAt(1) % 0xC0)};
}

// Lines made from `bytes`: each takes a byte that tells its shape, then its source and target.
// Most are a source of one or two bytes, a comma, a target of up to three bytes and a line
// end of any kind; some end in a comma instead, or quote their target or put spaces around it,
// and some have the shipped file's shape, with their bytes moved into a double-byte source and
// an empty target or one double-byte character.
Text LinesOf(TextView bytes) {
  Text lines;
  std::size_t at = 0;
  const auto take = [&](std::size_t count) {
    const TextView taken = bytes.substr(std::min(at, bytes.size()), count);
    at += count;
    return taken;
  };
  while (at < bytes.size()) {
    const auto shape = static_cast<unsigned char>(bytes[at++]);
    const TextView source = take(shape & 1 ? 1 : 2);
    const TextView target = take((shape >> 1) & 3);
    constexpr TextView Ends[] = {"\r\n", "\n", "\r", ","};
    const TextView end = Ends[(shape >> 3) & 3];
    switch (shape >> 5) {
      case 6:
        lines.append(source).append(",\"").append(target).append("\"").append(end);
        break;
      case 7:
        lines.append(source).append(", ").append(target).append(" ").append(end);
        break;
      case 5:
        lines.append(DoubleByteCharacterOf(source)).append(",");
        if (target.size() >= 2) lines.append(DoubleByteCharacterOf(target));
        lines.append(end);
        break;
      default:
        lines.append(source).append(",").append(target).append(end);
    }
  }
  return lines;
}

void CheckLookups(const ConvTable& table, const std::vector<Text>& fields) {
  using fuzz::Check;
  // The first pair of each two-byte source, by its code; every code is looked up.
  std::vector<std::optional<std::size_t>> firstDoubleByte(0x10000);
  for (std::size_t pair = ConvDoubleBytePairs; pair-- > 0;) {
    const Text& source = fields[2 * pair];
    if (source.size() == 2) firstDoubleByte[ByteAt(source, 0) * 256u + ByteAt(source, 1)] = pair;
  }
  // A pair that CP932 holds twice takes its twin's target, when the table has the twin.
  std::vector<std::optional<std::size_t>> expected = firstDoubleByte;
  for (const Cp932Twin& twin : Cp932Twins) {
    if (firstDoubleByte[twin.twin]) expected[twin.pair] = firstDoubleByte[twin.twin];
  }
  const auto expectTarget = [&](std::optional<TextView> target, std::optional<std::size_t> pair) {
    Check(pair ? target && *target == fields[2 * *pair + 1] : !target,
          "a lookup gives the target of the first matching pair");
  };
  // Two bytes are a double-byte character when the first is a lead byte.
  const auto doubleByteCharacter = [](unsigned code) {
    return IsLeadByte(static_cast<unsigned char>(code >> 8));
  };
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    expectTarget(table.DoubleByteTarget(code),
                 doubleByteCharacter(code) ? expected[code] : std::nullopt);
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
  // most inputs load, the others mostly ending early; for the input laid out as lines; and for
  // those lines again and again, past a whole table.
  const bool padded = data[0] & 1;
  Text content(AsText(data + 1, size - 1));
  if (data[0] & 2) {
    const Text lines = LinesOf(content);
    content = lines;
    if (data[0] & 4 && !lines.empty()) {
      while (content.size() < 8 * ConvPairs) content += lines;
    }
  }
  if (padded) content += "\n" + Text(ConvFields, ',');

  const auto fields = reference::ReadCommaSeparatedFields(content, ConvFields);
  Check(FieldsOfReader(content, ConvFields) == fields, "the field reader follows the layout");

  std::ofstream(TableFile(), std::ios::binary | std::ios::trunc) << content;
  const auto table =
      ResultUnlessError(ErrInputPastEndOfFile, [] { return ConvTable::Load(TableFile()); });
  Check(table.has_value() == fields.has_value(),
        "a table loads exactly when the file has its fields");
  if (table) CheckLookups(*table, *fields);
  return 0;
}
