#include "core/ks_to_iso.h"

#include "core/iso_designator.h"

namespace tavelnor {

Text ConvertKsToIso(TextView text) {
  // A byte gives at most two, so each block of input is encoded into a local buffer with room
  // for both and appended whole. The loop is arithmetic on the shift state instead of branches,
  // since shifts and Korean bytes alternate too often to predict: a Korean byte outside a
  // section is preceded by SO, any other byte but space inside one by SI.
  static_assert(ShiftIn == ShiftOut + 1);
  constexpr std::size_t BlockSize = 4096;
  char encoded[2 * BlockSize];
  Text result;
  result.reserve(IsoDesignator.size() + CrLf.size() + text.size() + text.size() / 8);
  result.append(IsoDesignator);
  result.append(CrLf);
  unsigned shifted = 0;
  for (std::size_t start = 0; start < text.size(); start += BlockSize) {
    const TextView block = text.substr(start, BlockSize);
    std::size_t length = 0;
    for (const char character : block) {
      const unsigned byte = static_cast<unsigned char>(character);
      const unsigned korean = byte >> 7;
      const unsigned shifts = korean != shifted && byte != ' ';
      encoded[length] = static_cast<char>(ShiftIn - korean);
      length += shifts;
      encoded[length++] = static_cast<char>(byte & 0x7F);
      shifted ^= shifts;
    }
    result.append(encoded, length);
  }
  return result;
}

}  // namespace tavelnor
