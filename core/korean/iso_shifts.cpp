#include "core/korean/iso_shifts.h"

#include <array>
#include <bit>
#include <cstdint>

#include "core/korean/iso_designator.h"
#include "core/text/machine_features.h"

#if defined(__x86_64__) || defined(__i386__)
#define TAVELNOR_SHIFTS_SSSE3 1
#include <immintrin.h>
#endif

namespace tavelnor::iso_shifts {

namespace {

std::size_t EncodePlain(TextView ks, bool& shifted, char* out) {
  // Without branches, which the changes of state every few bytes would defeat: the shift byte
  // is stored before every byte and kept only where the state changes. SO is SI - 1.
  static_assert(ShiftOut + 1 == ShiftIn);
  std::size_t length = 0;
  unsigned state = shifted ? 1 : 0;
  for (const char byte : ks) {
    const unsigned korean = static_cast<unsigned char>(byte) >> 7;
    out[length] = static_cast<char>(ShiftIn - korean);
    length += korean ^ state;
    out[length++] = static_cast<char>(byte & 0x7F);
    state = korean;
  }
  shifted = state != 0;
  return length;
}

std::size_t DecodePlain(TextView iso, bool& shifted, char* out) {
  std::size_t length = 0;
  for (const char byte : iso) {
    if (byte == (shifted ? ShiftIn : ShiftOut)) {
      shifted = !shifted;
      continue;
    }
    const auto value = static_cast<unsigned char>(byte);
    out[length++] =
        static_cast<char>(shifted && value >= 0x21 && value <= 0x7E ? value | 0x80 : value);
  }
  return length;
}

#if defined(TAVELNOR_SHIFTS_SSSE3)

// Eight KS bytes, whose bits `changes` mark the bytes a shift goes before, become those bytes
// shuffled apart by `order` (0x80 where a shift goes, which the shuffle makes 0) with the shift
// bytes of `shifts` added: the first shift is SO when the state before the eight bytes is the
// plain one, and the shifts alternate from there.
struct EncodeStep {
  alignas(16) std::array<std::uint8_t, 16> order;
  alignas(16) std::array<std::uint8_t, 16> shifts;
};
struct EncodeSteps {
  std::array<std::array<EncodeStep, 256>, 2> steps;  // by state before, then by changes
  std::array<std::uint8_t, 256> lengths;             // by changes
};

constexpr EncodeSteps MakeEncodeSteps() {
  EncodeSteps made{};
  for (unsigned changes = 0; changes < 256; ++changes) {
    for (unsigned before = 0; before < 2; ++before) {
      EncodeStep& step = made.steps[before][changes];
      unsigned length = 0;
      bool shifted = before != 0;
      for (unsigned index = 0; index < 8; ++index) {
        if ((changes >> index & 1) != 0) {
          shifted = !shifted;
          step.order[length] = 0x80;
          step.shifts[length++] = static_cast<std::uint8_t>(shifted ? ShiftOut : ShiftIn);
        }
        step.order[length++] = static_cast<std::uint8_t>(index);
      }
      for (; length < 16; ++length) step.order[length] = 0x80;
    }
    made.lengths[changes] = static_cast<std::uint8_t>(8 + std::popcount(changes));
  }
  return made;
}
constexpr EncodeSteps Encoding = MakeEncodeSteps();

__attribute__((target("ssse3"))) inline __m128i Load(const void* bytes) {
  return _mm_loadu_si128(static_cast<const __m128i*>(bytes));
}

// Shuffles the eight low bytes of `bytes`, which change state at the bits of `changes`, to `out`;
// returns the count written. Sixteen bytes are stored, as many as eight bytes can give.
__attribute__((target("ssse3"))) inline std::size_t EncodeEight(__m128i bytes, unsigned before,
                                                                unsigned changes, char* out) {
  const EncodeStep& step = Encoding.steps[before][changes];
  const __m128i encoded =
      _mm_or_si128(_mm_shuffle_epi8(bytes, Load(step.order.data())), Load(step.shifts.data()));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), encoded);
  return Encoding.lengths[changes];
}

__attribute__((target("ssse3"))) std::size_t EncodeSsse3(TextView ks, bool& shifted, char* out) {
  // Sixteen bytes at a time: their high bits, and the state before them, give the bytes that
  // change the state, and each half is shuffled apart to make room for its shifts.
  std::size_t length = 0;
  std::size_t index = 0;
  unsigned state = shifted ? 1 : 0;
  for (; index + 16 <= ks.size(); index += 16) {
    const __m128i bytes = Load(ks.data() + index);
    const auto korean = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    const unsigned changes = (korean ^ (korean << 1 | state)) & 0xFFFF;
    const __m128i lowBits = _mm_and_si128(bytes, _mm_set1_epi8(0x7F));
    length += EncodeEight(lowBits, state, changes & 0xFF, out + length);
    length += EncodeEight(_mm_srli_si128(lowBits, 8), korean >> 7 & 1, changes >> 8, out + length);
    state = korean >> 15;
  }
  shifted = state != 0;
  return length + EncodePlain(ks.substr(index), shifted, out + length);
}

// Eight ISO-2022-KR bytes, of which the bits of `kept` are kept, packed to the front by `order`.
struct DecodeSteps {
  std::array<std::array<std::uint8_t, 8>, 256> orders;
  std::array<std::uint8_t, 256> lengths;
};

constexpr DecodeSteps MakeDecodeSteps() {
  DecodeSteps made{};
  for (unsigned kept = 0; kept < 256; ++kept) {
    unsigned length = 0;
    for (unsigned index = 0; index < 8; ++index) {
      if ((kept >> index & 1) != 0) made.orders[kept][length++] = static_cast<std::uint8_t>(index);
    }
    made.lengths[kept] = static_cast<std::uint8_t>(length);
    for (; length < 8; ++length) made.orders[kept][length] = 0x80;
  }
  return made;
}
constexpr DecodeSteps Decoding = MakeDecodeSteps();

// Packs the kept ones of the eight low bytes of `bytes` to `out`; returns the count written.
// Eight bytes are stored, no more than the eight bytes read.
__attribute__((target("ssse3"))) inline std::size_t DecodeEight(__m128i bytes, unsigned kept,
                                                                char* out) {
  const __m128i order = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&Decoding.orders[kept]));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bytes, order));
  return Decoding.lengths[kept];
}

__attribute__((target("ssse3"))) std::size_t DecodeSsse3(TextView iso, bool& shifted, char* out) {
  // Sixteen bytes at a time. The state before each byte is whether the last SO or SI before it
  // was SO: in the bits of the group, adding the SO bits to the bits of every byte but SI
  // carries from each SO through the bytes after it up to the next SI, so the carries into the
  // bits are the states. The bytes are decoded in their states, and the shifts that change the
  // state are packed away. The stores end within the bytes read, so `out` may be `iso`.
  const __m128i spreadBits = _mm_set_epi8(1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m128i bitOfByte = _mm_set1_epi64x(static_cast<long long>(0x8040201008040201u));
  std::size_t length = 0;
  std::size_t index = 0;
  unsigned state = shifted ? 1 : 0;
  for (; index + 16 <= iso.size(); index += 16) {
    const __m128i bytes = Load(iso.data() + index);
    const auto shiftOuts =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(ShiftOut))));
    const auto shiftIns =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(ShiftIn))));
    const unsigned notShiftIn = ~shiftIns & 0xFFFF;
    const unsigned carries = (notShiftIn + shiftOuts + state) ^ notShiftIn ^ shiftOuts;
    const unsigned inSection = carries & 0xFFFF;
    state = carries >> 16;
    const unsigned kept = ~((shiftOuts & ~inSection) | (shiftIns & inSection)) & 0xFFFF;
    // One byte of 0xFF for each bit of inSection, then the high bit on the graphic bytes there.
    const __m128i sectionBytes = _mm_cmpeq_epi8(
        _mm_and_si128(_mm_shuffle_epi8(_mm_cvtsi32_si128(static_cast<int>(inSection)), spreadBits),
                      bitOfByte),
        bitOfByte);
    const __m128i graphic = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x20)),
                                          _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x7F)));
    const __m128i decoded =
        _mm_or_si128(bytes, _mm_and_si128(_mm_and_si128(graphic, sectionBytes),
                                          _mm_set1_epi8(static_cast<char>(0x80))));
    length += DecodeEight(decoded, kept & 0xFF, out + length);
    length += DecodeEight(_mm_srli_si128(decoded, 8), kept >> 8, out + length);
  }
  shifted = state != 0;
  return length + DecodePlain(iso.substr(index), shifted, out + length);
}

#endif

ShiftPath FastestPath() { return AvailablePaths().back(); }

}  // namespace

std::span<const ShiftPath> AvailablePaths() {
  static constexpr ShiftPath Paths[] = {ShiftPath::Plain, ShiftPath::Ssse3};
  return std::span(Paths, MachineRunsSsse3() ? 2 : 1);
}

std::size_t EncodeShifts(TextView ks, bool& shifted, char* out) {
  return EncodeShifts(FastestPath(), ks, shifted, out);
}

std::size_t EncodeShifts([[maybe_unused]] ShiftPath path, TextView ks, bool& shifted, char* out) {
#if defined(TAVELNOR_SHIFTS_SSSE3)
  if (path == ShiftPath::Ssse3) return EncodeSsse3(ks, shifted, out);
#endif
  return EncodePlain(ks, shifted, out);
}

std::size_t DecodeShifts(TextView iso, bool& shifted, char* out) {
  return DecodeShifts(FastestPath(), iso, shifted, out);
}

std::size_t DecodeShifts([[maybe_unused]] ShiftPath path, TextView iso, bool& shifted, char* out) {
#if defined(TAVELNOR_SHIFTS_SSSE3)
  if (path == ShiftPath::Ssse3) return DecodeSsse3(iso, shifted, out);
#endif
  return DecodePlain(iso, shifted, out);
}

}  // namespace tavelnor::iso_shifts
