#include "core/ks_to_shift_ks.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/character.h"
#include "core/ks_pair.h"
#include "core/pair_rewrite.h"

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
  static constexpr bool DropsLoneLastStarter = false;
  static std::uint16_t Pair(unsigned first, unsigned second) {
    return ShiftKsCodes[(first - FirstKsByte) * 256 + second];
  }
#if defined(__SSE2__)
  static __m128i StarterBytes(__m128i bytes) {
    // Adding 0xDF takes 0xA1-0xFE to 0x80-0xDD, the signed bytes below -34, and every other
    // byte above.
    return _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xDF))),
                          _mm_set1_epi8(static_cast<char>(0xDE)));
  }
  static __m128i FitFirstBytes(__m128i bytes) { return StarterBytes(bytes); }
  static __m128i FitSecondBytes(__m128i bytes) { return StarterBytes(bytes); }
  static bool FitsAsSecond(unsigned char byte) { return IsKsPairByte(byte); }
  static __m128i Firsts(__m128i bytes, __m128i) {
    // (K1 + 1) / 2 + 0x30, and 0x40 more from 0xA0 on, past the single-byte katakana.
    const __m128i first =
        _mm_add_epi8(_mm_avg_epu8(bytes, _mm_setzero_si128()), _mm_set1_epi8(0x30));
    const __m128i high = _mm_cmpgt_epi8(first, _mm_set1_epi8(static_cast<char>(0x9F)));
    return _mm_add_epi8(first, _mm_and_si128(high, _mm_set1_epi8(0x40)));
  }
  static __m128i Seconds(__m128i bytes, __m128i previous) {
    // After an odd first byte K2 - 0x61, one more from 0xE0 on to skip 0x7F; else K2 - 2.
    const __m128i odd = _mm_cmpeq_epi8(_mm_and_si128(previous, _mm_set1_epi8(1)),
                                       _mm_set1_epi8(1));
    const __m128i pastDF = _mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xDF)));
    const __m128i afterOdd = _mm_sub_epi8(_mm_sub_epi8(bytes, _mm_set1_epi8(0x61)), pastDF);
    return pair_rewrite::Select(odd, afterOdd, _mm_sub_epi8(bytes, _mm_set1_epi8(2)));
  }
#endif
};

}  // namespace

Text ConvertKsToShiftKs(Text text) {
  return pair_rewrite::RewriteInPlace<KsToShiftKsRule>(std::move(text));
}

void ConvertKsToShiftKs(TextView text, const TextSink& write) {
  pair_rewrite::WritePieces<KsToShiftKsRule>(text, write);
}

}  // namespace tavelnor
