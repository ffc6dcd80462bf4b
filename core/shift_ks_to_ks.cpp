#include "core/shift_ks_to_ks.h"

#include <array>
#include <cstdint>

#include "core/error_kinds.h"
#include "core/ks_pair.h"
#include "core/pair_starts.h"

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

Text ConvertShiftKsToKs(Text result) {
  // Every pair becomes a pair and every other byte stays, so only the pairs are rewritten. A
  // pair is read whole before it is written, and the pairs of a block are found before any of
  // them is rewritten.
  const TextView text = result;
  char* const out = result.data();
  const auto leadBytesOf = [](ByteWord word) { return word & HighBits; };
  std::size_t pairedUpTo = 0;
  ForEachPair(text, leadBytesOf, [&](std::size_t index) {
    const unsigned lead = ByteAt(text, index);
    const std::uint16_t pair = KsPairs[(lead - FirstLeadByte) * 256 + ByteAt(text, index + 1)];
    if (pair == NoKsPair) Raise(ErrInvalidArgument);
    out[index] = static_cast<char>(pair >> 8);
    out[index + 1] = static_cast<char>(pair & 0xFF);
    pairedUpTo = index + 2;
  });
  // A lead byte past the last pair is one left without its second byte: it is dropped.
  if (pairedUpTo < text.size() && ByteAt(text, text.size() - 1) >= FirstLeadByte) {
    result.pop_back();
  }
  return result;
}

}  // namespace tavelnor
