#include "core/iso_to_ks.h"

#include "core/iso_designator.h"

namespace tavelnor {

Text ConvertIsoToKs(TextView text) {
  // The result is never longer than the stripped text, so it is decoded in place. The loop is
  // arithmetic on the shift state instead of branches, since shifts and Korean bytes alternate
  // too often to predict: the byte that ends the current state is SO + state (SO outside a
  // section, SI inside one), and a graphic byte inside a section gains 0x80.
  static_assert(ShiftIn == ShiftOut + 1);
  Text result = StripIsoDesignator(text);
  char* const bytes = result.data();
  const std::size_t size = result.size();
  std::size_t kept = 0;
  unsigned shifted = 0;
  for (std::size_t index = 0; index < size; ++index) {
    const unsigned byte = static_cast<unsigned char>(bytes[index]);
    const unsigned graphic = byte - 0x21 < 0x7E - 0x21 + 1;
    const unsigned endsState = byte == ShiftOut + shifted;
    bytes[kept] = static_cast<char>(byte + ((shifted & graphic) << 7));
    kept += 1 - endsState;
    shifted ^= endsState;
  }
  result.resize(kept);
  return result;
}

}  // namespace tavelnor
