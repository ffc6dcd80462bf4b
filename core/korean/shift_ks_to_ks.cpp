#include "core/korean/shift_ks_to_ks.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/text/byte_vectors.h"
#include "core/text/ks_pair.h"
#include "core/korean/pair_rewrite.h"

namespace tavelnor {

namespace {

constexpr unsigned FirstLeadByte = 0x80;
constexpr unsigned NoKsPair = 0;  // no KS pair starts with 0x00

// The KS pair of the lead L and second byte T as K1 * 256 + K2, or NoKsPair where K1 or K2
// would pass 255.
constexpr unsigned KsPairOf(unsigned lead, unsigned second) {
  if (!ShiftKsPairFits(lead, second)) return NoKsPair;
  const KsPair ks = KsPairOfShiftKsPair(lead, second);
  return ks.first * 256 + ks.second;
}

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

// Every byte of 0x80 or more starts a pair. The arithmetic in registers covers the leads whose
// first KS byte stays below 0xFF whatever the second byte (0x80-0xAF and 0xE0-0xEF, every
// lead of KS text among them) and the second bytes below 0xFE, which never pass 255.
struct ShiftKsToKsRule {
  static constexpr unsigned char LastFitSecondByte = 0xFD;
  static constexpr auto Starters = [](ByteWord word) { return word & HighBits; };
  static bool IsStarter(unsigned char byte) { return byte >= FirstLeadByte; }
  static constexpr bool KeepsKsUnits = true;
  static constexpr bool DropsLoneLastStarter = true;
  static std::uint16_t Pair(unsigned lead, unsigned second) {
    return lead >= FirstLeadByte ? KsPairs[(lead - FirstLeadByte) * 256 + second] : NoKsPair;
  }
  static bool FitsAsSecond(unsigned char byte) { return byte <= LastFitSecondByte; }

  template <typename Bytes>
  [[gnu::always_inline]] static void StarterBytes(Bytes& marks, const Bytes& bytes) {
    marks = (Bytes)(bytes >= FirstLeadByte);
  }
  template <typename Bytes>
  [[gnu::always_inline]] static void FitFirstBytes(Bytes& marks, const Bytes& bytes) {
    marks = (Bytes)(bytes - 0x80 < 0x30) | (Bytes)((bytes & 0xF0) == 0xE0);
  }
  template <typename Bytes>
  [[gnu::always_inline]] static void FitSecondBytes(Bytes& marks, const Bytes& bytes) {
    marks = (Bytes)(bytes <= LastFitSecondByte);
  }
  template <typename Bytes>
  [[gnu::always_inline]] static void Firsts(Bytes& out, const Bytes& bytes, const Bytes& next) {
    // ((L, less 0x40 from 0xE0 on) - 0x30) * 2, less one before a second byte below 0x9F.
    const Bytes lead = bytes - ((Bytes)(bytes >= 0xE0) & 0x40) - 0x30;
    out = lead + lead + (Bytes)(next < 0x9F);
  }
  template <typename Bytes>
  [[gnu::always_inline]] static void Seconds(Bytes& out, const Bytes& bytes, const Bytes&) {
    // T + 2 from 0x9F on, else T + 0x60 from 0x80 on, else T + 0x61.
    const Bytes from9F = (Bytes)(bytes >= 0x9F);
    const Bytes below9F = 0x61 + (Bytes)(bytes >= 0x80);
    out = bytes + ((from9F & 2) | (~from9F & below9F));
  }
};

}  // namespace

Text ConvertShiftKsToKs(Text text) {
  return pair_rewrite::RewriteInPlace<ShiftKsToKsRule>(std::move(text));
}

void ConvertShiftKsToKs(TextView text, const TextSink& write) {
  pair_rewrite::WritePieces<ShiftKsToKsRule>(text, write);
}

void CheckShiftKsToKs(TextView text) { pair_rewrite::CheckPairs<ShiftKsToKsRule>(text); }

}  // namespace tavelnor
