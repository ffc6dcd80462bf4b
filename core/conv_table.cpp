#include "core/conv_table.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/comma_separated_fields.h"
#include "core/error_kinds.h"
#include "core/messages.h"

namespace tavelnor {
namespace {

const Text& SourceOf(const std::vector<Text>& fields, std::size_t pair) { return fields[2 * pair]; }

[[noreturn]] void Refuse(int number, const std::string& path, std::string_view reason) {
  std::string description = path;
  description.append(": ").append(reason);
  throw ConvTableRefused(number, description);
}

// The whole file, refused unless it is a regular file of at most ConvTableLargestFile bytes.
// The read itself stops past that size, should the file grow after it was looked at.
Text ReadTableFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) Refuse(ErrFileNotFound, path, error.message());
  if (status.type() != std::filesystem::file_type::regular) {
    Refuse(ErrFileNotFound, path, messages::ConvTableNotRegular);
  }
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) Refuse(ErrFileNotFound, path, std::strerror(errno != 0 ? errno : EIO));
  Text content;
  char block[65536];
  while (file.read(block, sizeof block) || file.gcount() > 0) {
    content.append(block, static_cast<std::size_t>(file.gcount()));
    if (content.size() > ConvTableLargestFile) {
      Refuse(ErrFileNotFound, path, messages::ConvTableTooLarge);
    }
  }
  if (file.bad()) Refuse(ErrFileNotFound, path, std::strerror(EIO));
  return content;
}

}  // namespace

ConvTable ConvTable::Load(const std::string& path) {
  std::istringstream content(ReadTableFile(path));
  try {
    return ConvTable(ReadCommaSeparatedFields(content, ConvFields));
  } catch (const TavelnorError& error) {
    if (error.number() != ErrInputPastEndOfFile) throw;
    Refuse(ErrInputPastEndOfFile, path, messages::ConvTableEndsEarly);
  }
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
