#include "core/ks_to_iso.h"

#include "core/iso_designator.h"

namespace tavelnor {

Text ConvertKsToIso(TextView text) {
  Text result;
  // Typical mail text needs a few shifts per line; the reserve spares most regrowth.
  result.reserve(IsoDesignator.size() + CrLf.size() + text.size() + text.size() / 8);
  result.append(IsoDesignator);
  result.append(CrLf);
  bool shifted = false;
  for (const char byte : text) {
    const unsigned char value = static_cast<unsigned char>(byte);
    if (value >= 0x80) {
      if (!shifted) {
        result.push_back(ShiftOut);
        shifted = true;
      }
      result.push_back(static_cast<char>(value - 0x80));
    } else {
      if (shifted && byte != ' ') {
        result.push_back(ShiftIn);
        shifted = false;
      }
      result.push_back(byte);
    }
  }
  return result;
}

}  // namespace tavelnor
