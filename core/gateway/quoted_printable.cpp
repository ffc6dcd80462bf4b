#include "core/gateway/quoted_printable.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <utility>

#include "core/text/byte_vectors.h"
#include "core/text/growing_text.h"
#include "core/text/lead_bytes.h"
#include "core/text/machine_features.h"
#include "core/text/pair_starts.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Shuffles where the processor has them, chosen when the program runs.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define TAVELNOR_QUOTED_PRINTABLE_SSSE3 1
#include <tmmintrin.h>
#endif

namespace tavelnor {
namespace {

constexpr unsigned char NotHex = 0xFF;

// The value of each upper-case hexadecimal digit; NotHex for every other byte.
constexpr auto HexValues = [] {
  std::array<unsigned char, 256> values{};
  values.fill(NotHex);
  for (unsigned digit = 0; digit < 10; ++digit) values['0' + digit] = digit;
  for (unsigned digit = 0; digit < 6; ++digit) values['A' + digit] = 10 + digit;
  return values;
}();

#if defined(__SSE2__)
// The bytes of 64 bytes of text, and of the two bytes after each of them, that decoding looks
// at: a bit for each byte.
struct BlockMarks {
  ByteBits equals = 0;      // "="
  ByteBits eighthBit = 0;   // a byte of 0x80 or more
  ByteBits escapes = 0;     // "=" and two upper-case hexadecimal digits
  ByteBits softBreaks = 0;  // "=" CR LF
};

// Which of sixteen bytes are upper-case hexadecimal digits, and their values (0 for the others).
inline __m128i HexValuesOf(__m128i bytes, __m128i& valid) {
  // Signed comparisons: a byte of 0x80 or more is below every digit once the digit is taken off.
  const __m128i digit = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const __m128i letter = _mm_sub_epi8(bytes, _mm_set1_epi8('A'));
  const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(digit, _mm_set1_epi8(-1)),
                                        _mm_cmplt_epi8(digit, _mm_set1_epi8(10)));
  const __m128i isLetter = _mm_and_si128(_mm_cmpgt_epi8(letter, _mm_set1_epi8(-1)),
                                         _mm_cmplt_epi8(letter, _mm_set1_epi8(6)));
  valid = _mm_or_si128(isDigit, isLetter);
  return _mm_or_si128(_mm_and_si128(isDigit, digit),
                      _mm_and_si128(isLetter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
}

// Looks at the 64 bytes at `block` and the two after them, and writes at `decoded` what each
// byte becomes where it begins an escape (the escape's byte) or stands for itself.
inline BlockMarks MarkBlock(const char* block, char* decoded) {
  BlockMarks marks;
  for (std::size_t part = 0; part < ByteBitsSize / 16; ++part) {
    const auto load = [&](std::size_t from) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part + from));
    };
    const auto bitsOf = [&](__m128i found) {
      return static_cast<ByteBits>(static_cast<unsigned>(_mm_movemask_epi8(found))) << (16 * part);
    };
    const __m128i bytes = load(0);
    const __m128i next = load(1);
    const __m128i afterNext = load(2);
    __m128i nextIsHex;
    __m128i afterNextIsHex;
    const __m128i high = HexValuesOf(next, nextIsHex);
    const __m128i low = HexValuesOf(afterNext, afterNextIsHex);
    const __m128i equals = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('='));
    const __m128i softBreak = _mm_and_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8('\r')),
                                            _mm_cmpeq_epi8(afterNext, _mm_set1_epi8('\n')));
    marks.equals |= bitsOf(equals);
    marks.eighthBit |= bitsOf(bytes);
    marks.escapes |= bitsOf(_mm_and_si128(equals, _mm_and_si128(nextIsHex, afterNextIsHex)));
    marks.softBreaks |= bitsOf(_mm_and_si128(equals, softBreak));
    // The high digit moves to the high half of its byte: a 16-bit shift carries nothing across.
    const __m128i escaped = _mm_or_si128(_mm_slli_epi16(high, 4), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(decoded + 16 * part),
                     _mm_or_si128(_mm_and_si128(equals, escaped), _mm_andnot_si128(equals, bytes)));
  }
  return marks;
}
#endif

// Writes at `out` the bytes of the 64 at `decoded` that `kept` marks, in order, and gives how
// many. Eight bytes are stored at a time, of which the next group's store keeps the first.
template <bool Ssse3>
[[gnu::always_inline]] inline std::size_t Compact(const char* decoded, ByteBits kept, char* out);

template <>
[[gnu::always_inline]] inline std::size_t Compact<false>(const char* decoded, ByteBits kept,
                                                         char* out) {
  std::size_t written = 0;
  for (; kept != 0; kept &= kept - 1) out[written++] = decoded[std::countr_zero(kept)];
  return written;
}

#if defined(TAVELNOR_QUOTED_PRINTABLE_SSSE3)
// For each set of marked bytes of eight, where a shuffle finds them one after another (0x80
// for the rest), and how many they are.
struct GroupCompaction {
  std::array<std::array<char, 8>, 256> shuffles;
  std::array<std::uint8_t, 256> counts;
};
constexpr GroupCompaction Compactions = [] {
  GroupCompaction compactions{};
  for (unsigned marks = 0; marks < 256; ++marks) {
    std::uint8_t count = 0;
    for (unsigned byte = 0; byte < 8; ++byte) {
      if ((marks >> byte) & 1) compactions.shuffles[marks][count++] = static_cast<char>(byte);
    }
    for (unsigned rest = count; rest < 8; ++rest) compactions.shuffles[marks][rest] = '\x80';
    compactions.counts[marks] = count;
  }
  return compactions;
}();

__attribute__((target("ssse3"))) inline __m128i ShuffleBytes(__m128i bytes, __m128i order) {
  return _mm_shuffle_epi8(bytes, order);
}

template <>
[[gnu::always_inline]] inline std::size_t Compact<true>(const char* decoded, ByteBits kept,
                                                        char* out) {
  std::size_t written = 0;
  for (std::size_t group = 0; group < ByteBitsSize / 8; ++group) {
    const auto marks = static_cast<std::uint8_t>(kept >> (8 * group));
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(decoded + 8 * group));
    const __m128i order =
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(Compactions.shuffles[marks].data()));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + written), ShuffleBytes(bytes, order));
    written += Compactions.counts[marks];
  }
  return written;
}
#endif

// Bytes past the output of a stretch that the decoding may write: those of a block of 64 bytes
// that begins in it, the eight bytes a store of the block's last group reaches, and those of an
// escape that begins in its last bytes.
constexpr std::size_t Overhang = 64 + 8 + 2;

// Decodes `text` from `in` while `in` is before `end`, writing at `out`, and moves `in` past what
// it read: an escape that begins before `end` is taken whole, and so is a block. Gives the count
// of bytes written, or nothing when the text is not Quoted-Printable. `out` may be the text's
// own first byte: the output never runs ahead of the input, and each block is read before its
// output is written. Otherwise `out` has room for end - in + Overhang bytes. `Ssse3`: the bytes
// of a block are gathered eight at a time by shuffles.
template <bool Ssse3>
[[gnu::always_inline]] inline std::optional<std::size_t> Decode(TextView text, std::size_t& in,
                                                                std::size_t end, char* out) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  std::size_t written = 0;
#if defined(__SSE2__)
  // A block that holds a byte of 0x80 or more is taken one byte at a time, for the check of
  // double-byte characters.
  std::size_t bytewiseUntil = 0;
#endif
  while (in < end) {
#if defined(__SSE2__)
    // 64 bytes at a time: each byte that begins an escape or stands for itself gives one byte,
    // unless it begins a soft line break; the two bytes after an "=" give none. Every "=" must
    // begin one or the other.
    if (in >= bytewiseUntil && in + ByteBitsSize + 2 <= size) {
      char decoded[ByteBitsSize];
      const BlockMarks marks = MarkBlock(bytes + in, decoded);
      if ((marks.equals & ~(marks.escapes | marks.softBreaks)) != 0) return std::nullopt;
      if (marks.eighthBit == 0) {
        const ByteBits taken = marks.equals << 1 | marks.equals << 2;
        written += Compact<Ssse3>(decoded, ~(taken | marks.softBreaks), out + written);
        // An escape that begins in the last two bytes takes bytes of the next block.
        in += ByteBitsSize +
              (marks.equals >> (ByteBitsSize - 1) ? 2 : (marks.equals >> (ByteBitsSize - 2)) & 1);
        continue;
      }
      bytewiseUntil = in + ByteBitsSize;
    }
#endif
    if (bytes[in] == '=') {
      // An "=" with fewer than two characters after it is not examined; they stay.
      if (in + 2 >= size) {
        std::memmove(out + written, bytes + in, size - in);
        written += size - in;
        in = size;
        return written;
      }
      const unsigned high = HexValues[static_cast<unsigned char>(bytes[in + 1])];
      const unsigned low = HexValues[static_cast<unsigned char>(bytes[in + 2])];
      if ((high | low) < 16) {
        out[written++] = static_cast<char>(high << 4 | low);
      } else if (bytes[in + 1] != '\r' || bytes[in + 2] != '\n') {
        return std::nullopt;
      }
      in += 3;
      continue;
    }
    const auto byte = static_cast<unsigned char>(bytes[in]);
    // A lead byte but the last starts a double-byte character; other high bytes stay.
    if (IsLeadByte(byte) && in + 1 < size) return std::nullopt;
    out[written++] = bytes[in++];
  }
  return written;
}

#if defined(TAVELNOR_QUOTED_PRINTABLE_SSSE3)
__attribute__((target("ssse3"))) std::optional<std::size_t> DecodeWithSsse3(
    TextView text, std::size_t& in, std::size_t end, char* out) {
  return Decode<true>(text, in, end, out);
}
#endif

std::optional<std::size_t> DecodeOn([[maybe_unused]] QuotedPrintablePath path, TextView text,
                                    std::size_t& in, std::size_t end, char* out) {
#if defined(TAVELNOR_QUOTED_PRINTABLE_SSSE3)
  if (path == QuotedPrintablePath::Ssse3) return DecodeWithSsse3(text, in, end, out);
#endif
  return Decode<false>(text, in, end, out);
}

QuotedPrintablePath FastestPath() { return QuotedPrintablePaths().back(); }

// The check's rule, which decoding follows: no lead byte but the last starts a double-byte
// character, and every "=" with two bytes after it begins an escape or a soft line break. A
// decoded ESC or SO is one of the text's own or an escape of it.
void CheckBytes(TextView text, std::size_t from, QuotedPrintableCheck& check) {
  const std::size_t size = text.size();
  for (std::size_t index = from; index < size && check.isQuotedPrintable; ++index) {
    const auto byte = ByteAt(text, index);
    check.mayDecodeToShifts |= byte == 0x0E || byte == 0x1B;
    if (IsLeadByte(byte) && index + 1 < size) check.isQuotedPrintable = false;
    if (byte != '=' || index + 2 >= size) continue;
    const TextView next = text.substr(index + 1, 2);
    const unsigned high = HexValues[ByteAt(next, 0)];
    const unsigned low = HexValues[ByteAt(next, 1)];
    check.mayDecodeToShifts |= next == "0E" || next == "1B";
    if ((high | low) >= 16 && next != CrLf) check.isQuotedPrintable = false;
  }
}

#if defined(__SSE2__)
// Whole blocks of ByteBitsSize bytes from `in` with two bytes after each, in vectors of `Isa`,
// until one shows the text is not Quoted-Printable; the count of bytes looked at.
// 0xFF in the bytes that are upper-case hexadecimal digits, else 0; inlined into the callers
// compiled for each vector width.
template <typename Bytes>
[[gnu::always_inline]] inline void HexDigitsIn(Bytes& marks, const Bytes& bytes) {
  marks = (Bytes)((Bytes)(bytes - '0') < 10) | (Bytes)((Bytes)(bytes - 'A') < 6);
}

template <typename Isa>
[[gnu::always_inline]] inline std::size_t CheckBlocksIn(const char* in, std::size_t size,
                                                        QuotedPrintableCheck& check) {
  using Bytes = typename Isa::Bytes;
  constexpr std::size_t Size = sizeof(Bytes);
  Bytes shifts{};
  std::size_t start = 0;
  for (; start + ByteBitsSize + 2 <= size; start += ByteBitsSize) {
    Bytes bad{};
#pragma GCC unroll 4
    for (std::size_t group = 0; group < ByteBitsSize / Size; ++group) {
      const char* const at = in + start + group * Size;
      Bytes bytes;
      Bytes next;
      Bytes afterNext;
      byte_vectors::Load(bytes, at);
      byte_vectors::Load(next, at + 1);
      byte_vectors::Load(afterNext, at + 2);
      const auto equals = (Bytes)(bytes == '=');
      const auto softBreak = (Bytes)((Bytes)(next == '\r') & (Bytes)(afterNext == '\n'));
      Bytes leads;
      LeadBytesIn(leads, bytes);
      Bytes hexNext;
      Bytes hexAfterNext;
      HexDigitsIn(hexNext, next);
      HexDigitsIn(hexAfterNext, afterNext);
      bad |= (equals & ~((hexNext & hexAfterNext) | softBreak)) | leads;
      const auto zeroE = (Bytes)((Bytes)(next == '0') & (Bytes)(afterNext == 'E'));
      const auto oneB = (Bytes)((Bytes)(next == '1') & (Bytes)(afterNext == 'B'));
      shifts |= (Bytes)(bytes == 0x0E) | (Bytes)(bytes == 0x1B) | (equals & (zeroE | oneB));
    }
    if (Isa::BitsOf(bad) != 0) {
      check.isQuotedPrintable = false;
      break;
    }
  }
  check.mayDecodeToShifts |= Isa::BitsOf(shifts) != 0;
  return start;
}

std::size_t CheckBlocksSse2(const char* in, std::size_t size, QuotedPrintableCheck& check) {
  return CheckBlocksIn<byte_vectors::Sse2>(in, size, check);
}
__attribute__((target("avx2"))) std::size_t CheckBlocksAvx2(const char* in, std::size_t size,
                                                            QuotedPrintableCheck& check) {
  return CheckBlocksIn<byte_vectors::Avx2>(in, size, check);
}
#endif

// The whole blocks CheckBytes would look at, looked at in vectors; the count of bytes.
std::size_t CheckBlocks(TextView text, QuotedPrintableCheck& check) {
#if defined(__SSE2__)
  switch (byte_vectors::WidestVectors()) {
    case byte_vectors::Widest::Avx2: return CheckBlocksAvx2(text.data(), text.size(), check);
    case byte_vectors::Widest::Sse2: break;
  }
  return CheckBlocksSse2(text.data(), text.size(), check);
#else
  static_cast<void>(text);
  static_cast<void>(check);
  return 0;
#endif
}

}  // namespace

std::span<const QuotedPrintablePath> QuotedPrintablePaths() {
  static constexpr QuotedPrintablePath Paths[] = {QuotedPrintablePath::Plain,
                                                  QuotedPrintablePath::Ssse3};
#if defined(TAVELNOR_QUOTED_PRINTABLE_SSSE3)
  return std::span(Paths, MachineRunsSsse3() ? 2 : 1);
#else
  return std::span(Paths, 1);
#endif
}

QuotedPrintableCheck CheckQuotedPrintable(TextView text) {
  QuotedPrintableCheck check;
  const std::size_t checked = CheckBlocks(text, check);
  if (check.isQuotedPrintable) CheckBytes(text, checked, check);
  return check;
}

std::optional<Text> DecodeQuotedPrintable(TextView text) {
  return DecodeQuotedPrintable(FastestPath(), text);
}

std::optional<Text> DecodeQuotedPrintable(Text&& text) {
  return DecodeQuotedPrintable(FastestPath(), std::move(text));
}

bool DecodeQuotedPrintable(TextView text, const PieceTaker& take) {
  return DecodeQuotedPrintable(FastestPath(), text, take);
}

bool DecodeQuotedPrintable(QuotedPrintablePath path, TextView text, const PieceTaker& take) {
  // A piece is never longer than the text it is decoded from.
  const auto buffer =
      std::make_unique_for_overwrite<char[]>(std::min(text.size(), TextPieceBlock) + Overhang);
  for (std::size_t in = 0; in < text.size();) {
    const std::size_t end = std::min(text.size(), in + TextPieceBlock);
    const std::optional<std::size_t> written = DecodeOn(path, text, in, end, buffer.get());
    if (!written) return false;
    if (!take(TextView(buffer.get(), *written))) break;
  }
  return true;
}

std::optional<Text> DecodeQuotedPrintable(QuotedPrintablePath path, TextView text) {
  // Never longer than the text, and made a block at a time.
  GrowingText out(text.size());
  for (std::size_t in = 0; in < text.size();) {
    const std::size_t end = std::min(text.size(), in + GrowingTextBlock);
    const std::optional<std::size_t> written =
        DecodeOn(path, text, in, end, out.Room(end - in + Overhang));
    if (!written) return std::nullopt;
    out.Grow(*written);
  }
  return out.Take();
}

std::optional<Text> DecodeQuotedPrintable(QuotedPrintablePath path, Text&& text) {
  std::size_t in = 0;
  const std::optional<std::size_t> written = DecodeOn(path, text, in, text.size(), text.data());
  if (!written) return std::nullopt;
  text.resize(*written);
  return std::move(text);
}

}  // namespace tavelnor
