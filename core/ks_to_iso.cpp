#include "core/ks_to_iso.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#else
#include "core/byte_word.h"
#include "core/pair_starts.h"
#endif

#include "core/iso_designator.h"

namespace tavelnor {

namespace {

// The bytes taken at once: sixteen in an SSE2 register where the machine has one (every x86-64
// does), else eight in a ByteWord.
#if defined(__SSE2__)
constexpr std::size_t GroupSize = 16;

// One bit for each byte of the group at `in`, set where the byte is Korean (0x80 or more).
inline unsigned KoreanBits(const char* in) {
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in))));
}

// The group at `in` with every high bit cleared, written at `out`.
inline void StoreSevenBits(char* out, const char* in) {
  const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_and_si128(group, _mm_set1_epi8(0x7F)));
}
#else
constexpr std::size_t GroupSize = ByteWordSize;

inline unsigned KoreanBits(const char* in) {
  return static_cast<unsigned>(BitsOfMarks(LoadByteWord(TextView(in, GroupSize)) & HighBits));
}

inline void StoreSevenBits(char* out, const char* in) {
  StoreByteWord(out, LoadByteWord(TextView(in, GroupSize)) & LowBits);
}
#endif

constexpr unsigned AllBytes = (1u << GroupSize) - 1;

}  // namespace

Text ConvertKsToIso(TextView text) {
  // Clearing the high bits encodes every byte of either state, so each group is stored whole,
  // and the output keeps the bytes before the first one that ends the state (a Korean byte
  // outside a section, any other inside one); there the shift is written and the next group
  // starts. A block of the text is encoded into a buffer with room for the most it can give
  // (two bytes for each byte, the last group read may pass the block's end, and the last group
  // stored may reach a group further) and appended whole. The result is reserved at that most once: only the pages written are touched.
  constexpr std::size_t BlockSize = 4096;
  char encoded[2 * (BlockSize + GroupSize) + GroupSize];
  char last[GroupSize] = {};
  Text result;
  result.reserve(IsoDesignator.size() + CrLf.size() + 2 * text.size() + 1);
  result.append(IsoDesignator).append(CrLf);
  bool shifted = false;
  std::size_t index = 0;
  while (index < text.size()) {
    const std::size_t blockEnd = std::min(index + BlockSize, text.size());
    std::size_t length = 0;
    while (index < blockEnd) {
      const std::size_t available = text.size() - index;
      const char* in = text.data() + index;
      if (available < GroupSize) {
        // The text's last bytes, padded with bytes that are not Korean.
        std::fill_n(last, GroupSize, 0);
        std::copy_n(in, available, last);
        in = last;
      }
      StoreSevenBits(encoded + length, in);
      const unsigned korean = KoreanBits(in);
      const unsigned endsOfState = shifted ? ~korean & AllBytes : korean;
      const auto firstEnd = static_cast<std::size_t>(std::countr_zero(endsOfState | ~AllBytes));
      const std::size_t kept = std::min(firstEnd, available);
      index += kept;
      length += kept;
      if (kept < std::min(available, GroupSize)) {
        encoded[length++] = shifted ? ShiftIn : ShiftOut;
        shifted = !shifted;
      }
    }
    result.append(encoded, length);
  }
  if (shifted) result.push_back(ShiftIn);
  return result;
}

}  // namespace tavelnor
