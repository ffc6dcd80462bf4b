/*
 * Folds two KS first bytes into one Shift-KS lead byte and unfolds them again. The parity of the
 * first byte picks the lower or upper span of second bytes, and the way back reads it from whether
 * the second byte reaches 0x9F.
 */
#include "tests/reference/ks_shift_ks_reference.h"

#include "core/korean/character.h"
#include "core/messages/error_kinds.h"

namespace tavelnor::reference {

Text ConvertKsToShiftKs(TextView ks) {
  Text shiftKs;
  for (std::size_t i = 0; i < ks.size();) {
    const long k1 = ByteAt(ks, i);
    if (k1 < 0xA1 || k1 > 0xFE || i + 1 == ks.size()) {
      shiftKs += ks[i++];
      continue;
    }
    const long k2 = ByteAt(ks, i + 1);
    // For 0xB0A1 the first byte is even: s2 = 0xA1 - 0x02 = 0x9F and s1 = 0xB1 / 2 + 0x30 = 0x88.
    long s2 = k1 % 2 == 1 ? k2 - 0x61 : k2 - 0x02;
    // Second bytes skip 0x7F: 0xE0 after an odd first byte gives 0x7F, moved to 0x80. The way back
    // adds 0x60 instead of 0x61 from there on.
    if (k1 % 2 == 1 && s2 >= 0x7F) ++s2;
    long s1 = (k1 + 1) / 2 + 0x30;
    if (s1 >= 0xA0) s1 += 0x40;
    // The character constructor refuses a code outside the double-byte ranges.
    AppendCharacter(shiftKs, s1 * 256 + s2);
    i += 2;
  }
  return shiftKs;
}

Text ConvertShiftKsToKs(TextView shiftKs) {
  Text ks;
  for (std::size_t i = 0; i < shiftKs.size();) {
    const long lead = ByteAt(shiftKs, i);
    if (lead < 0x80) {
      ks += shiftKs[i++];
      continue;
    }
    if (i + 1 == shiftKs.size()) break;
    const long second = ByteAt(shiftKs, i + 1);
    long k1 = ((lead >= 0xE0 ? lead - 0x40 : lead) - 0x30) * 2;
    long k2;
    if (second >= 0x9F) {
      k2 = second + 2;
    } else {
      --k1;
      k2 = second + (second >= 0x80 ? 0x60 : 0x61);
    }
    if (k1 > 0xFF || k2 > 0xFF) Raise(ErrInvalidArgument);
    ks += static_cast<char>(k1);
    ks += static_cast<char>(k2);
    i += 2;
  }
  return ks;
}

}  // namespace tavelnor::reference
