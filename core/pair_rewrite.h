#pragma once
// The walk that KS Code to Shift-KS and back share: every pair of the text becomes a pair and
// every other byte stays, so the result has the text's length and each byte keeps its place.
// The text is taken in blocks of 64 bytes; a pair may cross from one block into the next, and
// each block writes only its own bytes, the second byte of such a pair from the first byte that
// the block before kept. A block is written only after all of its bytes were read, so the
// output may be the text's own bytes.
//
// Where the machine has SSE2 (every x86-64), a block is converted in four registers when the
// rule's byte arithmetic covers each of its pairs: its bytes are classified, the pair starts
// found as bits (pair_starts.h), and every byte stored converted as a first byte, as a second
// byte or as it is, chosen by those bits. Any other block and the end of the text go pair by
// pair through the rule's table, which gives every answer, failures included. Nothing in the
// walk depends on the bytes but the one bit that says whether a pair crosses into the next
// block, so the blocks overlap in the processor; stepping from pair to pair instead would be a
// branch on every byte that mixed Hangul and ASCII text makes unpredictable.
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
//   FitSecondBytes(bytes)  the same for the second byte of a pair, and FitsAsSecond(byte) for
//                          one byte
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

// Where a walk stands between two blocks: whether the first byte of the next block is the
// second of a pair, and the byte before it as the text has it.
struct Walk {
  bool firstIsSecond = false;
  unsigned char previous = 0;
};

template <typename Rule>
std::uint16_t PairOf(unsigned first, unsigned second) {
  const std::uint16_t pair = Rule::Pair(first, second);
  if (pair == 0) Raise(ErrInvalidArgument);
  return pair;
}

// The block of `text` from `start` (up to ByteBitsSize bytes) pair by pair through the table,
// into `out`; the count of bytes written.
template <typename Rule>
std::size_t RewriteBlockByTable(TextView text, std::size_t start, char* out, Walk& walk) {
  const TextView block = text.substr(start, ByteBitsSize);
  const ByteBits firsts = PairStartsInBlock(text, start, Rule::Starters, walk.firstIsSecond);
  const unsigned char last = ByteAt(block, block.size() - 1);
  const bool secondFirst = walk.firstIsSecond;
  const unsigned char previous = walk.previous;
  walk = {LastStartsPair(firsts), last};
  if (secondFirst) {
    out[0] = static_cast<char>(PairOf<Rule>(previous, ByteAt(block, 0)) & 0xFF);
  }
  if (out != block.data()) std::copy(block.begin() + secondFirst, block.end(), out + secondFirst);
  // The first byte of a pair is read before it is written over; its second byte after the
  // block is written by the next block.
  for (ByteBits pairs = firsts; pairs != 0; pairs &= pairs - 1) {
    const auto first = static_cast<std::size_t>(std::countr_zero(pairs));
    const std::uint16_t pair = PairOf<Rule>(ByteAt(text, start + first), ByteAt(text, start + first + 1));
    out[first] = static_cast<char>(pair >> 8);
    if (first + 1 < block.size()) out[first + 1] = static_cast<char>(pair & 0xFF);
  }
  // Only the text's last byte can be a starter with no second byte after it.
  const bool loneLast = Rule::DropsLoneLastStarter && start + block.size() == text.size() &&
                        !((((firsts << 1) | ByteBits{secondFirst}) >> (block.size() - 1)) & 1) &&
                        MarkedBits(block.substr(block.size() - 1), Rule::Starters) != 0;
  return block.size() - (loneLast ? 1 : 0);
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

// The block of ByteBitsSize bytes of `text` from `start`, which a byte follows, into `out`;
// the count of bytes written.
template <typename Rule>
std::size_t RewriteBlock(TextView text, std::size_t start, char* out, Walk& walk) {
  const char* const in = text.data() + start;
  const __m128i bytes0 = Load(in);
  const __m128i bytes1 = Load(in + GroupSize);
  const __m128i bytes2 = Load(in + 2 * GroupSize);
  const __m128i bytes3 = Load(in + 3 * GroupSize);
  const auto bitsOf = [&](auto classify) {
    return BitsOf(classify(bytes0), 0) | BitsOf(classify(bytes1), 1) |
           BitsOf(classify(bytes2), 2) | BitsOf(classify(bytes3), 3);
  };
  const ByteBits firsts = PairStarts(bitsOf(Rule::StarterBytes), walk.firstIsSecond);
  const ByteBits seconds = firsts << 1 | ByteBits{walk.firstIsSecond};
  const bool across = LastStartsPair(firsts);
  if ((firsts & ~bitsOf(Rule::FitFirstBytes)) != 0 ||
      (seconds & ~bitsOf(Rule::FitSecondBytes)) != 0 ||
      (across && !Rule::FitsAsSecond(ByteAt(text, start + ByteBitsSize)))) {
    return RewriteBlockByTable<Rule>(text, start, out, walk);
  }
  // The bytes before and after each byte come from the block's own bytes, read before any is
  // written, and from the byte before the block as the text had it.
  const __m128i before =
      _mm_or_si128(_mm_slli_si128(bytes0, 1), _mm_cvtsi32_si128(walk.previous));
  const auto convert = [&](__m128i bytes, __m128i previous, std::size_t group) {
    const __m128i asSecond = Select(BytesOfBits(seconds >> (group * GroupSize)),
                                    Rule::Seconds(bytes, previous), bytes);
    return Select(BytesOfBits(firsts >> (group * GroupSize)),
                  Rule::Firsts(bytes, Load(in + group * GroupSize + 1)), asSecond);
  };
  const __m128i converted0 = convert(bytes0, before, 0);
  const __m128i converted1 = convert(bytes1, Load(in + GroupSize - 1), 1);
  const __m128i converted2 = convert(bytes2, Load(in + 2 * GroupSize - 1), 2);
  const __m128i converted3 = convert(bytes3, Load(in + 3 * GroupSize - 1), 3);
  walk = {across, ByteAt(text, start + ByteBitsSize - 1)};
  Store(out, converted0);
  Store(out + GroupSize, converted1);
  Store(out + 2 * GroupSize, converted2);
  Store(out + 3 * GroupSize, converted3);
  return ByteBitsSize;
}

#endif

// Converts the blocks of `text` from `start` to `end` (a multiple of ByteBitsSize after
// `start`, or the end of the text) into `out`; the count of bytes written. Fails at the first
// pair that gives no character.
template <typename Rule>
std::size_t RewritePairs(TextView text, std::size_t start, std::size_t end, char* out,
                         Walk& walk) {
  std::size_t written = 0;
  for (std::size_t block = start; block < end; block += ByteBitsSize) {
#if defined(__SSE2__)
    // A block in registers reads the byte after it.
    written += block + ByteBitsSize < text.size()
                   ? RewriteBlock<Rule>(text, block, out + written, walk)
                   : RewriteBlockByTable<Rule>(text, block, out + written, walk);
#else
    written += RewriteBlockByTable<Rule>(text, block, out + written, walk);
#endif
  }
  return written;
}

// The whole text converted in its own bytes.
template <typename Rule>
Text RewriteInPlace(Text text) {
  Walk walk;
  text.resize(RewritePairs<Rule>(text, 0, text.size(), text.data(), walk));
  return text;
}

// The converted text given to `write` in pieces of about a megabyte, from one buffer. A piece
// that would end on the first byte of a pair keeps that byte for the next one.
template <typename Rule>
void WritePieces(TextView text, const TextSink& write) {
  constexpr std::size_t PieceSize = std::size_t{1} << 20;
  const std::unique_ptr<char[]> piece(new char[std::min(text.size(), PieceSize) + 1]);
  Walk walk;
  std::size_t kept = 0;
  for (std::size_t start = 0; start < text.size(); start += PieceSize) {
    const std::size_t end = std::min(text.size(), start + PieceSize);
    const std::size_t length = kept + RewritePairs<Rule>(text, start, end, piece.get() + kept, walk);
    kept = walk.firstIsSecond ? 1 : 0;
    if (length > kept) write(TextView(piece.get(), length - kept));
    if (kept == 1) piece[0] = piece[length - 1];
  }
}

}  // namespace tavelnor::pair_rewrite
