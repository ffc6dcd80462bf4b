#include "core/shift_ks_to_ks.h"

#include <array>
#include <cstdint>

#include "core/error_kinds.h"
#include "core/ks_pair.h"

namespace tavelnor {

namespace {

constexpr unsigned FirstLeadByte = 0x80;
constexpr unsigned NoKsPair = 0;  // no KS pair starts with 0x00

// The KS pair of the lead L and second byte T as K1 * 256 + K2, or NoKsPair where K1 or K2
// would pass 255.
constexpr unsigned KsPairOf(unsigned lead, unsigned second) {
  const KsPair ks = KsPairOfShiftKsPair(lead, second);
  return ks.first > 0xFF || ks.second > 0xFF ? NoKsPair : ks.first * 256 + ks.second;
}

// A lookup spares the loop the unpredictable branches of the arithmetic on mixed Hangul text.
constexpr auto KsPairs = [] {
  std::array<std::uint16_t, (0x100 - FirstLeadByte) * 256> pairs{};
  for (unsigned lead = FirstLeadByte; lead <= 0xFF; ++lead) {
    for (unsigned second = 0; second <= 0xFF; ++second) {
      pairs[(lead - FirstLeadByte) * 256 + second] =
          static_cast<std::uint16_t>(KsPairOf(lead, second));
    }
  }
  return pairs;
}();

}  // namespace

Text ConvertShiftKsToKs(TextView text) {
  // Every pair becomes a pair and every other byte stays, so the result is converted in place;
  // only a lead byte left without its second byte at the end is dropped.
  Text result(text);
  const std::size_t size = result.size();
  for (std::size_t index = 0; index < size;) {
    const unsigned lead = ByteAt(result, index);
    if (lead < FirstLeadByte) {
      ++index;
    } else if (index + 1 == size) {
      result.pop_back();
      break;
    } else {
      const std::uint16_t pair = KsPairs[(lead - FirstLeadByte) * 256 + ByteAt(result, index + 1)];
      if (pair == NoKsPair) Raise(ErrInvalidArgument);
      result[index] = static_cast<char>(pair >> 8);
      result[index + 1] = static_cast<char>(pair & 0xFF);
      index += 2;
    }
  }
  return result;
}

}  // namespace tavelnor
