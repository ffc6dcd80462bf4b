#include "core/shift_ks_to_ks.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/ks_pair.h"
#include "core/pair_rewrite.h"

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
  static constexpr bool DropsLoneLastStarter = true;
  static std::uint16_t Pair(unsigned lead, unsigned second) {
    return KsPairs[(lead - FirstLeadByte) * 256 + second];
  }
#if defined(__SSE2__)
  static __m128i StarterBytes(__m128i bytes) {
    return _mm_cmplt_epi8(bytes, _mm_setzero_si128());
  }
  static __m128i FitFirstBytes(__m128i bytes) {
    // As signed bytes 0x80-0xAF are those below -80.
    return _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xB0))),
                        _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xF0))),
                                       _mm_set1_epi8(static_cast<char>(0xE0))));
  }
  static __m128i FitSecondBytes(__m128i bytes) {
    const __m128i last = _mm_set1_epi8(static_cast<char>(LastFitSecondByte));
    return _mm_cmpeq_epi8(_mm_max_epu8(bytes, last), last);
  }
  static bool FitsAsSecond(unsigned char byte) { return byte <= LastFitSecondByte; }
  static __m128i Firsts(__m128i bytes, __m128i next) {
    // ((L, less 0x40 from 0xE0 on) - 0x30) * 2, less one before a second byte below 0x9F.
    const __m128i pastDF = _mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xDF)));
    const __m128i lead = _mm_sub_epi8(_mm_sub_epi8(bytes, _mm_and_si128(pastDF, _mm_set1_epi8(0x40))),
                                      _mm_set1_epi8(0x30));
    const __m128i below9F = _mm_cmpeq_epi8(_mm_max_epu8(next, _mm_set1_epi8(static_cast<char>(0x9E))),
                                           _mm_set1_epi8(static_cast<char>(0x9E)));
    return _mm_add_epi8(_mm_add_epi8(lead, lead), below9F);
  }
  static __m128i Seconds(__m128i bytes, __m128i) {
    // T + 2 from 0x9F on, else T + 0x60 from 0x80 on, else T + 0x61.
    const __m128i from9F =
        _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(static_cast<char>(0x9F))), bytes);
    const __m128i below9F =
        _mm_add_epi8(_mm_set1_epi8(0x61), _mm_cmplt_epi8(bytes, _mm_setzero_si128()));
    return _mm_add_epi8(bytes, pair_rewrite::Select(from9F, _mm_set1_epi8(2), below9F));
  }
#endif
};

}  // namespace

Text ConvertShiftKsToKs(Text text) {
  return pair_rewrite::RewriteInPlace<ShiftKsToKsRule>(std::move(text));
}

void ConvertShiftKsToKs(TextView text, const TextSink& write) {
  pair_rewrite::WritePieces<ShiftKsToKsRule>(text, write);
}

}  // namespace tavelnor
