#include "core/unicode/utf8_scan.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/text/byte_vectors.h"

namespace tavelnor {

#if defined(__SSE2__)
namespace {

using byte_vectors::Bytes32;

// The faults one byte and the byte before it can show, a bit each: the lookups of the earlier
// byte's high and low half and of this byte's high half each give the faults the pair may have,
// and a fault is there when all three agree.
constexpr unsigned char TooShort = 1 << 0;     // a lead byte, then no continuation byte
constexpr unsigned char TooLong = 1 << 1;      // ASCII, then a continuation byte
constexpr unsigned char Overlong3 = 1 << 2;    // E0 80-9F
constexpr unsigned char TooLarge = 1 << 3;     // F4 90-BF, F5-FF
constexpr unsigned char Surrogate = 1 << 4;    // ED A0-BF
constexpr unsigned char Overlong2 = 1 << 5;    // C0, C1
constexpr unsigned char TooLarge1000 = 1 << 6; // F5-FF 80-8F
constexpr unsigned char Overlong4 = 1 << 6;    // F0 80-8F
// Continuation bytes after another one, which is right only as the third or fourth byte of a
// character: the check of the two and three bytes before tells which.
constexpr unsigned char TwoContinuations = 1 << 7;
constexpr unsigned char Carry = TooShort | TooLong | TwoContinuations;

__attribute__((target("avx2"))) inline __m256i Table(const unsigned char (&entries)[16]) {
  const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries));
  return _mm256_broadcastsi128_si256(half);
}

constexpr unsigned char FirstHigh[16] = {
    TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong,
    TwoContinuations, TwoContinuations, TwoContinuations, TwoContinuations,
    TooShort | Overlong2, TooShort, TooShort | Overlong3 | Surrogate,
    TooShort | TooLarge | TooLarge1000 | Overlong4};
constexpr unsigned char FirstLow[16] = {
    Carry | Overlong3 | Overlong2 | Overlong4, Carry | Overlong2, Carry, Carry,
    Carry | TooLarge, Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000 | Surrogate, Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000};
constexpr unsigned char SecondHigh[16] = {
    TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort,
    TooLong | Overlong2 | TwoContinuations | Overlong3 | TooLarge1000 | Overlong4,
    TooLong | Overlong2 | TwoContinuations | Overlong3 | TooLarge,
    TooLong | Overlong2 | TwoContinuations | Surrogate | TooLarge,
    TooLong | Overlong2 | TwoContinuations | Surrogate | TooLarge,
    TooShort, TooShort, TooShort, TooShort};

// Each byte less the largest it may be in its place: only the last three places can hold a lead
// byte whose character does not fit, the last one any lead byte.
constexpr auto LastLeads = [] {
  std::array<unsigned char, 32> limits{};
  limits.fill(0xFF);
  limits[29] = 0xF0 - 1;
  limits[30] = 0xE0 - 1;
  limits[31] = 0xC0 - 1;
  return limits;
}();

class Avx2Checker {
 public:
  __attribute__((target("avx2"))) Avx2Checker()
      : firstHigh_(Table(FirstHigh)), firstLow_(Table(FirstLow)), secondHigh_(Table(SecondHigh)),
        previous_(_mm256_setzero_si256()), unfinished_(_mm256_setzero_si256()),
        faults_(_mm256_setzero_si256()), threeByteLeads_(_mm256_setzero_si256()) {}

  __attribute__((target("avx2"))) void Take(const char* at) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    if (_mm256_movemask_epi8(bytes) == 0) {
      // ASCII: right unless a character before it was left unfinished.
      faults_ = _mm256_or_si256(faults_, unfinished_);
      unfinished_ = _mm256_setzero_si256();
      previous_ = bytes;
      return;
    }
    const __m256i lowHalves = _mm256_set1_epi8(0x0F);
    // The bytes moved up one, two and three places, the previous block's last ones first.
    const __m256i carried = _mm256_permute2x128_si256(previous_, bytes, 0x21);
    const __m256i before1 = _mm256_alignr_epi8(bytes, carried, 15);
    const __m256i before2 = _mm256_alignr_epi8(bytes, carried, 14);
    const __m256i before3 = _mm256_alignr_epi8(bytes, carried, 13);
    const __m256i pairFaults = _mm256_and_si256(
        _mm256_and_si256(
            _mm256_shuffle_epi8(firstHigh_,
                                _mm256_and_si256(_mm256_srli_epi16(before1, 4), lowHalves)),
            _mm256_shuffle_epi8(firstLow_, _mm256_and_si256(before1, lowHalves))),
        _mm256_shuffle_epi8(secondHigh_, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), lowHalves)));
    // 0x80 and above where the byte two places back leads three or more bytes, or the byte three
    // places back four.
    const __m256i mustContinue =
        _mm256_and_si256(_mm256_or_si256(_mm256_subs_epu8(before2, _mm256_set1_epi8(0x60)),
                                         _mm256_subs_epu8(before3, _mm256_set1_epi8(0x70))),
                         _mm256_set1_epi8(static_cast<char>(0x80)));
    faults_ = _mm256_or_si256(faults_, _mm256_xor_si256(mustContinue, pairFaults));
    // A lead byte among the last three that its character does not fit in the block.
    const __m256i lastLeads =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(LastLeads.data()));
    unfinished_ = _mm256_subs_epu8(bytes, lastLeads);
    threeByteLeads_ = _mm256_or_si256(
        threeByteLeads_, _mm256_subs_epu8(bytes, _mm256_set1_epi8(static_cast<char>(0xE0 - 1))));
    previous_ = bytes;
  }

  // Whether a fault was seen in the blocks taken; a character they leave unfinished is none yet.
  __attribute__((target("avx2"))) bool Faulted() const {
    return _mm256_testz_si256(faults_, faults_) == 0;
  }

  __attribute__((target("avx2"))) Utf8Scan Finish() const {
    const __m256i faults = _mm256_or_si256(faults_, unfinished_);
    const bool valid = _mm256_testz_si256(faults, faults) != 0;
    return {.valid = valid,
            .holdsThreeByteCharacter =
                valid && _mm256_testz_si256(threeByteLeads_, threeByteLeads_) == 0};
  }

 private:
  __m256i firstHigh_;
  __m256i firstLow_;
  __m256i secondHigh_;
  __m256i previous_;
  __m256i unfinished_;
  __m256i faults_;
  __m256i threeByteLeads_;
};

constexpr std::size_t BlockSize = sizeof(Bytes32);
// How far the blocks go between two looks at the faults, so that a text that is no UTF-8
// (KS Code, mostly) is left soon after its first fault.
constexpr std::size_t StretchSize = std::size_t{4} << 10;

__attribute__((target("avx2"))) Utf8Scan ScanWithAvx2(TextView text) {
  Avx2Checker checker;
  std::size_t at = 0;
  while (at + BlockSize <= text.size()) {
    const std::size_t stretchEnd = std::min(text.size() - BlockSize + 1, at + StretchSize);
    for (; at < stretchEnd; at += BlockSize) checker.Take(text.data() + at);
    if (checker.Faulted()) return {};
  }
  // The last bytes padded with ASCII, which finishes no character.
  char last[BlockSize] = {};
  std::memcpy(last, text.data() + at, text.size() - at);
  checker.Take(last);
  return checker.Finish();
}

}  // namespace
#endif

std::optional<Utf8Scan> ScanUtf8WithVectors(TextView text) {
#if defined(__SSE2__)
  if (byte_vectors::WidestVectors() == byte_vectors::Widest::Avx2) return ScanWithAvx2(text);
#endif
  (void)text;
  return std::nullopt;
}

}  // namespace tavelnor
