#pragma once
// Byte vectors: sixteen or thirty-two bytes of a text in one register, with the compiler's
// vector arithmetic (+ - & | ~ >> and comparisons, each byte on its own, a comparison giving
// 0xFF or 0 in each byte), so that a converter writes its byte arithmetic once for both widths.
// What the arithmetic cannot say, each instruction set gives: the marks of a vector as bits,
// one for each byte with the first byte in the lowest bit, and the choice between two vectors
// by such bits.
//
// SSE2 is in every x86-64; AVX2 is used only where the processor has it, chosen once
// (WidestVectors), by functions given a `target` attribute. Vectors pass only by reference:
// passed by value, a vector of thirty-two bytes would change the calling convention between
// code compiled with and without AVX.
#if defined(__SSE2__)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <immintrin.h>

namespace tavelnor::byte_vectors {

using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Bytes32 = unsigned char __attribute__((vector_size(32)));

template <typename Bytes>
[[gnu::always_inline]] inline void Load(Bytes& bytes, const char* in) {
  std::memcpy(&bytes, in, sizeof bytes);
}

template <typename Bytes>
[[gnu::always_inline]] inline void Store(char* out, const Bytes& bytes) {
  std::memcpy(out, &bytes, sizeof bytes);
}

struct Sse2 {
  using Bytes = Bytes16;

  static std::uint64_t BitsOf(const Bytes& marks) {
    return static_cast<std::uint16_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(marks)));
  }
  // `ifSet` in the bytes whose bits are set among the sixteen lowest of `bits`, else `ifClear`.
  static void Select(Bytes& out, std::uint64_t bits, const Bytes& ifSet, const Bytes& ifClear) {
    // Each of the two bytes of bits into eight bytes, then each byte tested for its own bit.
    __m128i spread = _mm_cvtsi32_si128(static_cast<int>(bits & 0xFFFF));
    spread = _mm_unpacklo_epi8(spread, spread);
    spread = _mm_unpacklo_epi16(spread, spread);
    spread = _mm_unpacklo_epi32(spread, spread);
    const __m128i bit = _mm_set1_epi64x(static_cast<long long>(0x8040201008040201u));
    const auto set = (Bytes)(_mm_cmpeq_epi8(_mm_and_si128(spread, bit), bit));
    out = (set & ifSet) | (~set & ifClear);
  }
  // `bytes` moved up one byte, `first` in the lowest.
  static void ShiftInByte(Bytes& out, const Bytes& bytes, unsigned char first) {
    out = (Bytes)(_mm_or_si128(_mm_slli_si128(reinterpret_cast<__m128i>(bytes), 1),
                               _mm_cvtsi32_si128(first)));
  }
};

struct Avx2 {
  using Bytes = Bytes32;

  __attribute__((target("avx2"))) static std::uint64_t BitsOf(const Bytes& marks) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(reinterpret_cast<__m256i>(marks)));
  }
  __attribute__((target("avx2"))) static void Select(Bytes& out, std::uint64_t bits,
                                                     const Bytes& ifSet, const Bytes& ifClear) {
    // Each of the four bytes of bits into eight bytes, then each byte tested for its own bit.
    const __m256i spread =
        _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits & 0xFFFFFFFF)),
                            _mm256_setr_epi64x(0, 0x0101010101010101, 0x0202020202020202,
                                               0x0303030303030303));
    const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201u));
    const auto set = (Bytes)(_mm256_cmpeq_epi8(_mm256_and_si256(spread, bit), bit));
    out = (set & ifSet) | (~set & ifClear);
  }
  __attribute__((target("avx2"))) static void ShiftInByte(Bytes& out, const Bytes& bytes,
                                                          unsigned char first) {
    // Each half moved up one byte, the high half taking the last byte of the low one.
    const auto whole = reinterpret_cast<__m256i>(bytes);
    const __m256i lowHalfUp = _mm256_permute2x128_si256(whole, whole, 0x08);
    out = (Bytes)(_mm256_or_si256(_mm256_alignr_epi8(whole, lowHalfUp, 15),
                                  _mm256_setr_epi64x(first, 0, 0, 0)));
  }
};

enum class Widest { Sse2, Avx2 };

// The widest vectors this processor has, found once. The environment variable TAVELNOR_VECTORS
// can name the narrower width, "sse2", so that the tests and the fuzzers can hold every path to
// the same answers on a machine that has the wider.
inline Widest WidestVectors() {
  static const Widest widest = [] {
    __builtin_cpu_init();
    const char* named = std::getenv("TAVELNOR_VECTORS");
    if (named != nullptr && std::string_view(named) == "sse2") return Widest::Sse2;
    return __builtin_cpu_supports("avx2") ? Widest::Avx2 : Widest::Sse2;
  }();
  return widest;
}

}  // namespace tavelnor::byte_vectors

#endif
