#include "core/korean/ks_to_shift_ks.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/korean/character.h"
#include "core/text/byte_vectors.h"
#include "core/text/ks_pair.h"
#include "core/korean/pair_rewrite.h"

namespace tavelnor {

namespace {

constexpr unsigned char FirstKsByte = 0xA1;
constexpr unsigned char LastKsByte = 0xFE;
constexpr int KsByteCount = LastKsByte - FirstKsByte + 1;

// The code of every pair that starts with a KS byte, or 0 where the code is invalid.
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

// A KS byte starts a pair whatever follows it. A pair of two KS bytes never borrows and always
// gives a valid code, so the arithmetic in registers covers exactly those.
struct KsToShiftKsRule {
  static constexpr auto Starters = KsPairBytesOf;
  static bool IsStarter(unsigned char byte) { return IsKsPairByte(byte); }
  static constexpr bool KeepsKsUnits = false;
  static constexpr bool DropsLoneLastStarter = false;
  static std::uint16_t Pair(unsigned first, unsigned second) {
    return IsKsPairByte(first) ? ShiftKsCodes[(first - FirstKsByte) * 256 + second] : 0;
  }
  static bool FitsAsSecond(unsigned char byte) { return IsKsPairByte(byte); }

  template <typename Bytes>
  [[gnu::always_inline]] static void StarterBytes(Bytes& marks, const Bytes& bytes) {
    KsPairBytesIn(marks, bytes);
  }
  template <typename Bytes>
  [[gnu::always_inline]] static void FitFirstBytes(Bytes& marks, const Bytes& bytes) {
    StarterBytes(marks, bytes);
  }
  template <typename Bytes>
  [[gnu::always_inline]] static void FitSecondBytes(Bytes& marks, const Bytes& bytes) {
    StarterBytes(marks, bytes);
  }
  template <typename Bytes>
  [[gnu::always_inline]] static void Firsts(Bytes& out, const Bytes& bytes, const Bytes&) {
    // (K1 + 1) / 2 + 0x30, and 0x40 more from 0xA0 on, past the one-byte range 0xA0-0xDF.
    const Bytes first = (bytes >> 1) + (bytes & 1) + 0x30;
    out = first + ((Bytes)(first >= 0xA0) & 0x40);
  }
  template <typename Bytes>
  [[gnu::always_inline]] static void Seconds(Bytes& out, const Bytes& bytes,
                                             const Bytes& previous) {
    // After an odd first byte K2 - 0x61, one more from 0xE0 on to skip 0x7F; else K2 - 2.
    const Bytes odd = (Bytes)((previous & 1) != 0);
    const Bytes pastDF = (Bytes)(bytes >= 0xE0);
    out = bytes - 2 - (odd & (0x5F + pastDF));
  }
};

}  // namespace

Text ConvertKsToShiftKs(Text text) {
  return pair_rewrite::RewriteInPlace<KsToShiftKsRule>(std::move(text));
}

void ConvertKsToShiftKs(TextView text, const TextSink& write) {
  pair_rewrite::WritePieces<KsToShiftKsRule>(text, write);
}

void CheckKsToShiftKs(TextView text) { pair_rewrite::CheckPairs<KsToShiftKsRule>(text); }

}  // namespace tavelnor
