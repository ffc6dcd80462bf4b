#pragma once
// The walk that KS Code to Shift-KS and back share: every pair of the text becomes a pair and
// every other byte stays, so the result has the text's length and each byte keeps its place.
// The text is taken a block of 64 bytes at a time from a character boundary; a block whose last
// byte starts a pair takes that pair's second byte too, so the next block starts on a boundary
// again. A block is written only after all of its bytes were read, each byte from input bytes
// alone, so the output may be the text's own bytes.
//
// Where the machine has SSE2 (every x86-64), a block is converted in four registers, when the
// rule's byte arithmetic covers each of its pairs: its bytes are classified, the pair starts
// found as bits (pair_starts.h), and every byte of the block is stored converted as a first
// byte, as a second byte, or as it is, chosen by those bits. Any other block, the end of the
// text and a pair across the end of a block go pair by pair through the rule's table, which
// gives every answer, failures included. Stepping from pair to pair in the common case would be
// a branch on every byte that mixed Hangul and ASCII text makes unpredictable.
//
// A rule gives:
//   Starters            a ByteWord mark of the bytes that start a pair (pair_starts.h)
//   Pair(first, second) what the pair becomes, first * 256 + second, or 0 where it gives no
//                       character: the walk then fails with ErrInvalidArgument
//   DropsLoneLastStarter
//                       whether a starter left without its second byte at the end of the text
//                       is dropped; it is kept as it is otherwise
// and with SSE2, on sixteen bytes at a time, each answer 0xFF or 0 in every byte:
//   StarterBytes(bytes)    the bytes that start a pair
//   FitFirstBytes(bytes)   the bytes the arithmetic converts right as the first of a pair
//   FitSecondBytes(bytes)  the same for the second byte of a pair
//   Firsts(bytes, next)    every byte converted as the first of a pair, `next` holding the
//                          byte after each
//   Seconds(bytes, previous)
//                          every byte converted as the second of a pair, `previous` holding
//                          the byte before each
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/error_kinds.h"
#include "core/pair_starts.h"
#include "core/text.h"

namespace tavelnor::pair_rewrite {

// How far a walk came: where the next block starts, and the count of bytes it wrote.
struct Rewritten {
  std::size_t next;
  std::size_t written;
};

// The pair at `in` as the rule converts it; fails where it gives no character.
template <typename Rule>
std::uint16_t PairAt(const char* in) {
  const std::uint16_t pair =
      Rule::Pair(static_cast<unsigned char>(in[0]), static_cast<unsigned char>(in[1]));
  if (pair == 0) Raise(ErrInvalidArgument);
  return pair;
}

inline void StorePair(char* out, std::uint16_t pair) {
  out[0] = static_cast<char>(pair >> 8);
  out[1] = static_cast<char>(pair & 0xFF);
}

// The block of `text` from `start` (up to ByteBitsSize bytes, and the second byte of a pair
// across its end) pair by pair through the table, into `out`.
template <typename Rule>
Rewritten RewriteBlockByTable(TextView text, std::size_t start, char* out) {
  const char* const in = text.data() + start;
  const TextView block = text.substr(start, ByteBitsSize);
  const ByteBits firsts = PairStartsInBlock(text, start, Rule::Starters, false);
  const bool across = LastStartsPair(firsts);
  const std::size_t taken = block.size() + (across ? 1 : 0);
  if (out != in) std::copy_n(in, taken, out);
  for (ByteBits pairs = firsts; pairs != 0; pairs &= pairs - 1) {
    const auto first = static_cast<std::size_t>(std::countr_zero(pairs));
    StorePair(out + first, PairAt<Rule>(in + first));
  }
  // Only the text's last byte can be a starter with no second byte after it.
  const bool loneLast = Rule::DropsLoneLastStarter && !across &&
                        start + block.size() == text.size() &&
                        !(((firsts << 1) >> (block.size() - 1)) & 1) &&
                        MarkedBits(block.substr(block.size() - 1), Rule::Starters) != 0;
  return {start + taken, taken - (loneLast ? 1 : 0)};
}

#if defined(__SSE2__)

inline constexpr std::size_t GroupSize = 16;

inline __m128i Load(const char* in) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)); }
inline void Store(char* out, __m128i bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
}

inline ByteBits BitsOf(__m128i marks, std::size_t group) {
  return ByteBits{static_cast<std::uint16_t>(_mm_movemask_epi8(marks))} << (group * GroupSize);
}

// 0xFF in the bytes whose bits are set among the sixteen from the lowest of `bits`.
inline __m128i BytesOfBits(ByteBits bits) {
  __m128i spread = _mm_cvtsi32_si128(static_cast<int>(bits & 0xFFFF));
  // Each of the two bytes of bits into eight bytes, then each byte tested for its own bit.
  spread = _mm_unpacklo_epi8(spread, spread);
  spread = _mm_unpacklo_epi16(spread, spread);
  spread = _mm_unpacklo_epi32(spread, spread);
  const __m128i bit = _mm_set1_epi64x(static_cast<long long>(0x8040201008040201u));
  return _mm_cmpeq_epi8(_mm_and_si128(spread, bit), bit);
}

inline __m128i Select(__m128i mask, __m128i ifSet, __m128i ifClear) {
  return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

// The block of ByteBitsSize bytes of `text` from `start`, which a byte follows, into `out`.
template <typename Rule>
Rewritten RewriteBlock(TextView text, std::size_t start, char* out) {
  const char* const in = text.data() + start;
  const __m128i bytes0 = Load(in);
  const __m128i bytes1 = Load(in + GroupSize);
  const __m128i bytes2 = Load(in + 2 * GroupSize);
  const __m128i bytes3 = Load(in + 3 * GroupSize);
  const auto bitsOf = [&](auto classify) {
    return BitsOf(classify(bytes0), 0) | BitsOf(classify(bytes1), 1) |
           BitsOf(classify(bytes2), 2) | BitsOf(classify(bytes3), 3);
  };
  const ByteBits firsts = PairStarts(bitsOf(Rule::StarterBytes), false);
  const ByteBits seconds = firsts << 1;
  if (((firsts & ~bitsOf(Rule::FitFirstBytes)) | (seconds & ~bitsOf(Rule::FitSecondBytes))) != 0) {
    return RewriteBlockByTable<Rule>(text, start, out);
  }
  // A pair across the end of the block is read before the block is written over it.
  const bool across = LastStartsPair(firsts);
  const std::uint16_t acrossPair = across ? PairAt<Rule>(in + ByteBitsSize - 1) : 0;
  // Each group as first bytes, as second bytes or as it is; the bytes before and after each
  // byte come from the group's neighbours, read before anything is written.
  const auto convert = [&](__m128i bytes, __m128i before, std::size_t group,
                           __m128i& firstBytes) {
    const __m128i secondBytes =
        _mm_or_si128(_mm_slli_si128(BytesOfBits(firsts >> (group * GroupSize)), 1),
                     _mm_srli_si128(firstBytes, GroupSize - 1));
    firstBytes = BytesOfBits(firsts >> (group * GroupSize));
    const __m128i previous = _mm_or_si128(_mm_slli_si128(bytes, 1), _mm_srli_si128(before, 15));
    const __m128i next = Load(in + group * GroupSize + 1);
    return Select(firstBytes, Rule::Firsts(bytes, next),
                  Select(secondBytes, Rule::Seconds(bytes, previous), bytes));
  };
  // The block's first byte is no second byte: what stands before it does not count.
  __m128i firstBytes = _mm_setzero_si128();
  const __m128i converted0 = convert(bytes0, _mm_setzero_si128(), 0, firstBytes);
  const __m128i converted1 = convert(bytes1, bytes0, 1, firstBytes);
  const __m128i converted2 = convert(bytes2, bytes1, 2, firstBytes);
  const __m128i converted3 = convert(bytes3, bytes2, 3, firstBytes);
  Store(out, converted0);
  Store(out + GroupSize, converted1);
  Store(out + 2 * GroupSize, converted2);
  Store(out + 3 * GroupSize, converted3);
  if (across) StorePair(out + ByteBitsSize - 1, acrossPair);
  const std::size_t taken = ByteBitsSize + (across ? 1 : 0);
  return {start + taken, taken};
}

#endif

// Converts the blocks of `text` from `start`, a character boundary, into `out`, until a block
// reaches `end` or the text ends. The output has room for the bytes from `start` to `end` and
// ByteBitsSize more. Fails at the first pair that gives no character.
template <typename Rule>
Rewritten RewritePairs(TextView text, std::size_t start, std::size_t end, char* out) {
  std::size_t next = start;
  std::size_t written = 0;
  while (next < end) {
#if defined(__SSE2__)
    // A block in registers reads the byte after it.
    const Rewritten block = next + ByteBitsSize < text.size()
                                ? RewriteBlock<Rule>(text, next, out + written)
                                : RewriteBlockByTable<Rule>(text, next, out + written);
#else
    const Rewritten block = RewriteBlockByTable<Rule>(text, next, out + written);
#endif
    written += block.written;
    next = block.next;
  }
  return {next, written};
}

// The whole text converted in its own bytes.
template <typename Rule>
Text RewriteInPlace(Text text) {
  text.resize(RewritePairs<Rule>(text, 0, text.size(), text.data()).written);
  return text;
}

// The converted text given to `write` in pieces of about a megabyte, from one buffer, each
// ending on a character boundary.
template <typename Rule>
void WritePieces(TextView text, const TextSink& write) {
  constexpr std::size_t PieceSize = std::size_t{1} << 20;
  const std::size_t room = std::min(text.size(), PieceSize + ByteBitsSize + 1);
  const std::unique_ptr<char[]> piece(new char[room]);
  for (std::size_t start = 0; start < text.size();) {
    const Rewritten done =
        RewritePairs<Rule>(text, start, std::min(text.size(), start + PieceSize), piece.get());
    if (done.written > 0) write(TextView(piece.get(), done.written));
    start = done.next;
  }
}

}  // namespace tavelnor::pair_rewrite
