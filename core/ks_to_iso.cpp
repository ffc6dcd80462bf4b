#include "core/ks_to_iso.h"

#include <algorithm>

#include "core/iso_designator.h"
#include "core/shift_groups.h"

namespace tavelnor {

Text ConvertKsToIso(TextView text) {
  // Clearing the high bits encodes every byte of either state; a Korean byte ends the state
  // outside a section, any other byte inside one, and there the shift is written. A block of
  // the text is encoded into a buffer with room for the most it can give (two bytes for each
  // byte, and a group past them) and appended whole. The result is reserved at that most once:
  // only the pages written are touched.
  using namespace shift_groups;
  constexpr std::size_t BlockSize = 4096;
  char encoded[2 * BlockSize + GroupSize];
  Text result;
  result.reserve(IsoDesignator.size() + CrLf.size() + 2 * text.size() + 1);
  result.append(IsoDesignator).append(CrLf);
  bool shifted = false;
  for (std::size_t start = 0; start < text.size(); start += BlockSize) {
    const std::size_t length = ConvertGroups(
        text.substr(start, BlockSize), shifted, encoded,
        [](Group group, bool inSection) {
          const unsigned korean = HighBits(group);
          return Converted{WithoutHighBits(group), inSection ? ~korean & AllBytes : korean};
        },
        [](char* out, bool inSection, std::size_t&) {
          *out = inSection ? ShiftIn : ShiftOut;
          return std::size_t{1};
        });
    result.append(encoded, length);
  }
  if (shifted) result.push_back(ShiftIn);
  return result;
}

}  // namespace tavelnor
