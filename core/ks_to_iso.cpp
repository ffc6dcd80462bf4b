#include "core/ks_to_iso.h"

#include "core/iso_designator.h"

namespace tavelnor {

Text ConvertKsToIso(TextView text) {
  Text result;
  result.reserve(IsoDesignator.size() + CrLf.size() + text.size() + text.size() / 8 + 1);
  result.append(IsoDesignator).append(CrLf);
  bool shifted = false;
  for (const char character : text) {
    const bool korean = static_cast<unsigned char>(character) >= 0x80;
    if (korean != shifted) {
      result.push_back(korean ? ShiftOut : ShiftIn);
      shifted = korean;
    }
    result.push_back(korean ? static_cast<char>(character & 0x7F) : character);
  }
  if (shifted) result.push_back(ShiftIn);
  return result;
}

}  // namespace tavelnor
