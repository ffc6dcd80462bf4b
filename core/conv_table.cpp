#include "core/conv_table.h"

#include <filesystem>
#include <fstream>

#include "core/comma_separated_fields.h"
#include "core/error_kinds.h"

namespace tavelnor {
namespace {

const Text& SourceOf(const std::vector<Text>& fields, std::size_t pair) { return fields[2 * pair]; }

}  // namespace

ConvTable ConvTable::Load(const std::string& path) {
  std::error_code ignored;
  // A folder opens like a file here but cannot be read as one.
  if (std::filesystem::is_directory(path, ignored)) Raise(ErrFileNotFound);
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) Raise(ErrFileNotFound);
  return ConvTable(ReadCommaSeparatedFields(file, ConvFields));
}

ConvTable::ConvTable(std::vector<Text> fields)
    : fields_(std::move(fields)), doubleBytePairs_(0x10000, NoPair) {
  halfWidthPairs_.fill(NoPair);
  for (std::size_t pair = 0; pair < ConvDoubleBytePairs; ++pair) {
    const Text& source = SourceOf(fields_, pair);
    if (source.size() != 2) continue;
    std::uint16_t& slot = doubleBytePairs_[ByteAt(source, 0) * 256u + ByteAt(source, 1)];
    if (slot == NoPair) slot = static_cast<std::uint16_t>(pair);
  }
  for (std::size_t pair = ConvDoubleBytePairs; pair < ConvPairs; ++pair) {
    const Text& source = SourceOf(fields_, pair);
    if (source.size() != 1) continue;
    std::uint16_t& slot = halfWidthPairs_[ByteAt(source, 0)];
    if (slot == NoPair) slot = static_cast<std::uint16_t>(pair);
  }
}

}  // namespace tavelnor
