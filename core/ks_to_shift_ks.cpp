#include "core/ks_to_shift_ks.h"

#include <array>
#include <cstdint>

#include "core/character.h"
#include "core/error_kinds.h"
#include "core/ks_pair.h"
#include "core/pair_starts.h"

namespace tavelnor {

namespace {

constexpr unsigned char FirstKsByte = 0xA1;
constexpr unsigned char LastKsByte = 0xFE;
constexpr int KsByteCount = LastKsByte - FirstKsByte + 1;

// The code of every pair that starts with a KS byte, or 0 where the code is invalid. A lookup
// spares the loop the unpredictable branches of the arithmetic on mixed Hangul text.
constexpr auto ShiftKsCodes = [] {
  std::array<std::uint16_t, KsByteCount * 256> codes{};
  for (int first = FirstKsByte; first <= LastKsByte; ++first) {
    for (int second = 0; second <= 0xFF; ++second) {
      const long code = ShiftKsCodeOfKsPair(first, second);
      codes[(first - FirstKsByte) * 256 + second] =
          IsValidDoubleByteCode(code) ? static_cast<std::uint16_t>(code) : 0;
    }
  }
  return codes;
}();

}  // namespace

Text ConvertKsToShiftKs(Text result) {
  // Every pair becomes a pair and every other byte stays, so only the pairs are rewritten. A
  // pair is read whole before it is written, and the pairs of a block are found before any of
  // them is rewritten.
  const TextView text = result;
  char* const out = result.data();
  ForEachPair(text, KsPairBytesOf, [&](std::size_t index) {
    const unsigned offset = ByteAt(text, index) - FirstKsByte;
    const std::uint16_t code = ShiftKsCodes[offset * 256 + ByteAt(text, index + 1)];
    if (code == 0) Raise(ErrInvalidArgument);
    out[index] = static_cast<char>(code >> 8);
    out[index + 1] = static_cast<char>(code & 0xFF);
  });
  return result;
}

}  // namespace tavelnor
