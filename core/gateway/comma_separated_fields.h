#pragma once
// Fields of a comma-separated text, as the table file "conv.dat" holds them.
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <optional>

#include "core/text/pair_starts.h"
#include "core/text/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavelnor {
namespace comma_separated {

enum : unsigned char { Plain, Separator, Space, Quote };

inline constexpr auto Kinds = [] {
  std::array<unsigned char, 256> kinds{};
  kinds[','] = kinds['\r'] = kinds['\n'] = Separator;
  kinds[' '] = Space;
  kinds['"'] = Quote;
  return kinds;
}();

inline unsigned char KindOf(const char* at) { return Kinds[static_cast<unsigned char>(*at)]; }

// Past the separator at `at`: one comma or one line end, CR LF being one.
inline const char* PastSeparator(const char* at, const char* end) {
  return at + (*at == '\r' && at + 1 != end && at[1] == '\n' ? 2 : 1);
}

// The separators of a block of ByteBitsSize bytes, and the bytes that end a plain field early
// or change how one is read (spaces and quotes): a bit for each byte.
struct BlockMarks {
  ByteBits separators = 0;
  ByteBits carriageReturns = 0;
  ByteBits lineFeeds = 0;
  ByteBits special = 0;
};

#if defined(__SSE2__)
inline BlockMarks MarksOf(const char* block) {
  BlockMarks marks;
  for (std::size_t part = 0; part < ByteBitsSize / 16; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const auto bitsOf = [&](__m128i found) {
      return static_cast<ByteBits>(static_cast<unsigned>(_mm_movemask_epi8(found))) << (16 * part);
    };
    const __m128i cr = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'));
    const __m128i lf = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'));
    const __m128i comma = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(','));
    const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
    marks.separators |= bitsOf(_mm_or_si128(comma, _mm_or_si128(cr, lf)));
    marks.carriageReturns |= bitsOf(cr);
    marks.lineFeeds |= bitsOf(lf);
    marks.special |= bitsOf(special);
  }
  return marks;
}
#else
inline BlockMarks MarksOf(const char* block) {
  const TextView bytes(block, ByteBitsSize);
  const auto equalTo = [](unsigned char byte) {
    return [byte](ByteWord word) { return BytesEqualTo(word, byte); };
  };
  BlockMarks marks;
  marks.carriageReturns = MarkedBits(bytes, equalTo('\r'));
  marks.lineFeeds = MarkedBits(bytes, equalTo('\n'));
  marks.separators = marks.carriageReturns | marks.lineFeeds | MarkedBits(bytes, equalTo(','));
  marks.special = MarkedBits(bytes, equalTo(' ')) | MarkedBits(bytes, equalTo('"'));
  return marks;
}
#endif

}  // namespace comma_separated

// Reads the first `count` fields of `content` and calls take(field) for each, in order; every
// field is a piece of `content`. Commas and line ends (CR LF, LF or CR) separate fields. A
// field in double quotes is taken without them and may hold commas and line ends; what follows
// its closing quote up to the next separator is dropped. Spaces around an unquoted field are
// not part of it; an empty field is an empty string. The text ends the fields where a field
// would begin, so a final line end adds no field. Gives how many bytes the fields took, with
// the separator after the last one; nothing when the text ends before `count` fields.
template <typename Take>
std::optional<std::size_t> ReadCommaSeparatedFields(TextView content, std::size_t count,
                                                    Take&& take) {
  using namespace comma_separated;
  const char* const begin = content.data();
  const char* const end = begin + content.size();
  const char* at = begin;  // where the next field begins, or the spaces before it
  // The fields of a block of ByteBitsSize bytes that end at a separator before any space or
  // quote are those between its separators, found all at once: the bits of the separators that
  // end them. The block starts where a field does, so it never starts with the LF of a CR LF,
  // and a byte is left after it to tell a CR LF at its end.
  const char* block = nullptr;
  ByteBits ends = 0;
  for (std::size_t field = 0; field < count; ++field) {
    if (ends == 0 && static_cast<std::size_t>(end - at) > ByteBitsSize) {
      const BlockMarks marks = MarksOf(at);
      const ByteBits beforeSpecial = (marks.special & (~marks.special + 1)) - 1;
      block = at;
      ends = marks.separators & ~(marks.carriageReturns << 1 & marks.lineFeeds) & beforeSpecial;
    }
    const char* start = at;
    const char* stop;
    if (ends != 0) {
      stop = block + std::countr_zero(ends);
      ends &= ends - 1;
      at = stop;
    } else {
      // One field at a time, where a block finds none.
      while (at != end && KindOf(at) == Space) ++at;
      if (at == end) return std::nullopt;
      start = at;
      if (KindOf(at) == Quote) {
        ++start;
        const void* closing = std::memchr(start, '"', static_cast<std::size_t>(end - start));
        stop = closing == nullptr ? end : static_cast<const char*>(closing);
        at = stop;
        while (at != end && KindOf(at) != Separator) ++at;
      } else {
        while (at != end && KindOf(at) != Separator) ++at;
        stop = at;
        while (stop != start && KindOf(stop - 1) == Space) --stop;
      }
    }
    take(TextView(start, static_cast<std::size_t>(stop - start)));
    if (at != end) at = PastSeparator(at, end);
  }
  return static_cast<std::size_t>(at - begin);
}

}  // namespace tavelnor
