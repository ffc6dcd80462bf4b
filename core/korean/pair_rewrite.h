#pragma once
// The walk that KS Code to Shift-KS and back share: every pair of the text becomes a pair and
// every other byte stays, so the result has the text's length and each byte keeps its place.
// The text is taken in blocks of 64 bytes; a pair may cross from one block into the next, and
// each block writes only its own bytes, the second byte of such a pair from the first byte that
// the block before kept. A block is written only after all of its bytes were read, so the
// output may be the text's own bytes.
//
// On x86-64 a block is converted in vector registers (byte_vectors.h, the widest the processor
// has) when the rule's byte arithmetic covers each of its pairs: its bytes are classified, the
// pair starts found as bits (pair_starts.h), and every byte stored converted as a first byte,
// as a second byte or as it is, chosen by those bits. Any other block and the end of the text
// go pair by pair through the rule's table, which gives every answer, failures included.
// Nothing in the walk depends on the bytes but the one bit that says whether a pair crosses
// into the next block, so the blocks overlap in the processor; stepping from pair to pair
// instead would be a branch on every byte that mixed Hangul and ASCII text makes unpredictable.
//
// A rule gives:
//   Starters            a ByteWord mark of the bytes that start a pair (pair_starts.h), and
//                       IsStarter(byte) for one byte
//   Pair(first, second) what the pair becomes, first * 256 + second, or 0 where it gives no
//                       character or `first` is no starter: the walk then fails with
//                       ErrInvalidArgument
//   DropsLoneLastStarter
//                       whether a starter left without its second byte at the end of the text
//                       is dropped; it is kept as it is otherwise
//   FitsAsSecond(byte)  whether the arithmetic converts the byte right as a second byte
//   KeepsKsUnits        whether the output is KS Code, whose pieces end where its units end
// and on byte vectors of any width, each answer into its first argument:
//   StarterBytes(marks, bytes)    0xFF in the bytes that start a pair, else 0
//   FitFirstBytes(marks, bytes)   0xFF in the bytes the arithmetic converts right as the first
//                                 byte of a pair, FitSecondBytes as the second
//   Firsts(out, bytes, next)      every byte converted as the first of a pair, `next` holding
//                                 the byte after each
//   Seconds(out, bytes, previous) every byte converted as the second of a pair, `previous`
//                                 holding the byte before each
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/text/byte_vectors.h"
#include "core/messages/error_kinds.h"
#include "core/text/ks_pair.h"
#include "core/text/pair_starts.h"
#include "core/text/parallel_ranges.h"
#include "core/text/text.h"

namespace tavelnor::pair_rewrite {

// Where a walk stands between two blocks: whether the first byte of the next block is the
// second of a pair, and the byte before it as the text has it.
struct Walk {
  bool firstIsSecond = false;
  unsigned char previous = 0;
};

// A block done: the count of bytes it wrote, and where the walk stands after it.
struct Step {
  std::size_t written;
  Walk walk;
};

template <typename Rule>
std::uint16_t PairOf(unsigned first, unsigned second) {
  const std::uint16_t pair = Rule::Pair(first, second);
  if (pair == 0) Raise(ErrInvalidArgument);
  return pair;
}

// The block of `text` from `start` (up to ByteBitsSize bytes) pair by pair through the table,
// into `out`.
template <typename Rule>
Step RewriteBlockByTable(TextView text, std::size_t start, char* out, Walk walk) {
  const TextView block = text.substr(start, ByteBitsSize);
  const ByteBits firsts = PairStartsInBlock(text, start, Rule::Starters, walk.firstIsSecond);
  const Walk after{LastStartsPair(firsts), ByteAt(block, block.size() - 1)};
  const bool secondFirst = walk.firstIsSecond;
  if (secondFirst) {
    out[0] = static_cast<char>(PairOf<Rule>(walk.previous, ByteAt(block, 0)) & 0xFF);
  }
  if (out != block.data()) std::copy(block.begin() + secondFirst, block.end(), out + secondFirst);
  // The first byte of a pair is read before it is written over; its second byte after the
  // block is written by the next block.
  for (ByteBits pairs = firsts; pairs != 0; pairs &= pairs - 1) {
    const auto first = static_cast<std::size_t>(std::countr_zero(pairs));
    const std::uint16_t pair =
        PairOf<Rule>(ByteAt(text, start + first), ByteAt(text, start + first + 1));
    out[first] = static_cast<char>(pair >> 8);
    if (first + 1 < block.size()) out[first + 1] = static_cast<char>(pair & 0xFF);
  }
  // Only the text's last byte can be a starter with no second byte after it.
  const bool loneLast = Rule::DropsLoneLastStarter && start + block.size() == text.size() &&
                        !((((firsts << 1) | ByteBits{secondFirst}) >> (block.size() - 1)) & 1) &&
                        MarkedBits(block.substr(block.size() - 1), Rule::Starters) != 0;
  return {block.size() - (loneLast ? 1 : 0), after};
}

// Fails where RewriteBlockByTable would on the block of `text` from `start`, without writing:
// each pair that starts in the block is looked up, with its second byte read from the text.
// Gives whether the block's last byte starts a pair.
template <typename Rule>
bool CheckBlockByTable(TextView text, std::size_t start, bool firstIsSecond) {
  const ByteBits firsts = PairStartsInBlock(text, start, Rule::Starters, firstIsSecond);
  for (ByteBits pairs = firsts; pairs != 0; pairs &= pairs - 1) {
    const std::size_t first = start + static_cast<std::size_t>(std::countr_zero(pairs));
    PairOf<Rule>(ByteAt(text, first), ByteAt(text, first + 1));
  }
  return LastStartsPair(firsts);
}

#if defined(__SSE2__)

// A block of ByteBitsSize bytes in vectors of `Isa`: its bytes, the bits of the bytes that
// start its pairs, and whether the arithmetic converts each of its pairs right.
template <typename Isa>
struct ClassifiedBlock {
  typename Isa::Bytes bytes[ByteBitsSize / sizeof(typename Isa::Bytes)];
  ByteBits firsts;
  bool fits;
};

// Classifies the block of ByteBitsSize bytes of `text` from `start`, which a byte follows.
template <typename Rule, typename Isa>
[[gnu::always_inline]] inline void ClassifyBlock(ClassifiedBlock<Isa>& block, TextView text,
                                                 std::size_t start, bool firstIsSecond) {
  using Bytes = typename Isa::Bytes;
  constexpr std::size_t Size = sizeof(Bytes);
  constexpr std::size_t Groups = ByteBitsSize / Size;
  const char* const in = text.data() + start;
  ByteBits starters = 0;
  ByteBits fitFirst = 0;
  ByteBits fitSecond = 0;
#pragma GCC unroll 4
  for (std::size_t group = 0; group < Groups; ++group) {
    byte_vectors::Load(block.bytes[group], in + group * Size);
    Bytes marks;
    Rule::StarterBytes(marks, block.bytes[group]);
    starters |= Isa::BitsOf(marks) << (group * Size);
    Rule::FitFirstBytes(marks, block.bytes[group]);
    fitFirst |= Isa::BitsOf(marks) << (group * Size);
    Rule::FitSecondBytes(marks, block.bytes[group]);
    fitSecond |= Isa::BitsOf(marks) << (group * Size);
  }
  block.firsts = PairStarts(starters, firstIsSecond);
  // The arithmetic must convert every pair of the block right: its first byte, and its second,
  // which for a pair across the end of the block is the byte after it (tested whether or not
  // one crosses, since which it is cannot be foretold), and the second byte of a pair from the
  // block before.
  const ByteBits nextFits = Rule::FitsAsSecond(ByteAt(text, start + ByteBitsSize));
  const ByteBits followedByFit = fitSecond >> 1 | nextFits << (ByteBitsSize - 1);
  const ByteBits unfit = (block.firsts & ~(fitFirst & followedByFit)) |
                         (ByteBits{firstIsSecond} & ~fitSecond);
  block.fits = unfit == 0;
}

// The block of ByteBitsSize bytes of `text` from `start`, which a byte follows, into `out` in
// vectors of `Isa`.
template <typename Rule, typename Isa>
[[gnu::always_inline]] inline Step RewriteBlock(TextView text, std::size_t start, char* out,
                                                Walk walk) {
  using Bytes = typename Isa::Bytes;
  constexpr std::size_t Size = sizeof(Bytes);
  constexpr std::size_t Groups = ByteBitsSize / Size;
  const char* const in = text.data() + start;
  ClassifiedBlock<Isa> block;
  ClassifyBlock<Rule>(block, text, start, walk.firstIsSecond);
  if (!block.fits) return RewriteBlockByTable<Rule>(text, start, out, walk);
  const Bytes* const bytes = block.bytes;
  const ByteBits firsts = block.firsts;
  const ByteBits seconds = firsts << 1 | ByteBits{walk.firstIsSecond};
  const bool across = LastStartsPair(firsts);
  // The bytes before and after each byte as the text has them: read before any is written, and
  // the byte before the block from the walk, since it may already be written over.
  Bytes converted[Groups];
#pragma GCC unroll 4
  for (std::size_t group = 0; group < Groups; ++group) {
    Bytes previous;
    Bytes next;
    if (group == 0) {
      Isa::ShiftInByte(previous, bytes[0], walk.previous);
    } else {
      byte_vectors::Load(previous, in + group * Size - 1);
    }
    byte_vectors::Load(next, in + group * Size + 1);
    Bytes asFirst;
    Bytes asSecond;
    Rule::Firsts(asFirst, bytes[group], next);
    Rule::Seconds(asSecond, bytes[group], previous);
    Isa::Select(asSecond, seconds >> (group * Size), asSecond, bytes[group]);
    Isa::Select(converted[group], firsts >> (group * Size), asFirst, asSecond);
  }
  const Walk after{across, ByteAt(text, start + ByteBitsSize - 1)};
#pragma GCC unroll 4
  for (std::size_t group = 0; group < Groups; ++group) {
    byte_vectors::Store(out + group * Size, converted[group]);
  }
  return {ByteBitsSize, after};
}

template <typename Rule, typename Isa>
[[gnu::always_inline]] inline std::size_t RewriteBlocks(TextView text, std::size_t start,
                                                        std::size_t end, char* out,
                                                        Walk& walkAtEnd) {
  Walk walk = walkAtEnd;  // in registers, which stores through `out` cannot reach
  std::size_t written = 0;
  for (std::size_t block = start; block < end; block += ByteBitsSize) {
    // A block in registers reads the byte after it.
    const Step step = block + ByteBitsSize < text.size()
                          ? RewriteBlock<Rule, Isa>(text, block, out + written, walk)
                          : RewriteBlockByTable<Rule>(text, block, out + written, walk);
    written += step.written;
    walk = step.walk;
  }
  walkAtEnd = walk;
  return written;
}

// Fails where RewriteBlocks would on the whole text, without writing: a block that the
// arithmetic converts right is passed over, any other is looked up.
template <typename Rule, typename Isa>
[[gnu::always_inline]] inline void CheckBlocks(TextView text) {
  bool firstIsSecond = false;
  for (std::size_t start = 0; start < text.size(); start += ByteBitsSize) {
    if (start + ByteBitsSize < text.size()) {
      ClassifiedBlock<Isa> block;
      ClassifyBlock<Rule>(block, text, start, firstIsSecond);
      if (block.fits) {
        firstIsSecond = LastStartsPair(block.firsts);
        continue;
      }
    }
    firstIsSecond = CheckBlockByTable<Rule>(text, start, firstIsSecond);
  }
}

// One walk for each instruction set, compiled for it.
template <typename Rule>
std::size_t RewriteBlocksSse2(TextView text, std::size_t start, std::size_t end, char* out,
                              Walk& walk) {
  return RewriteBlocks<Rule, byte_vectors::Sse2>(text, start, end, out, walk);
}
template <typename Rule>
__attribute__((target("avx2"))) std::size_t RewriteBlocksAvx2(TextView text, std::size_t start,
                                                              std::size_t end, char* out,
                                                              Walk& walk) {
  return RewriteBlocks<Rule, byte_vectors::Avx2>(text, start, end, out, walk);
}
template <typename Rule>
void CheckBlocksSse2(TextView text) {
  CheckBlocks<Rule, byte_vectors::Sse2>(text);
}
template <typename Rule>
__attribute__((target("avx2"))) void CheckBlocksAvx2(TextView text) {
  CheckBlocks<Rule, byte_vectors::Avx2>(text);
}
#endif

// Converts the blocks of `text` from `start` to `end` (a multiple of ByteBitsSize after
// `start`, or the end of the text) into `out`; the count of bytes written. Fails at the first
// pair that gives no character.
template <typename Rule>
std::size_t RewritePairs(TextView text, std::size_t start, std::size_t end, char* out,
                         Walk& walk) {
#if defined(__SSE2__)
  switch (byte_vectors::WidestVectors()) {
    case byte_vectors::Widest::Avx2: return RewriteBlocksAvx2<Rule>(text, start, end, out, walk);
    case byte_vectors::Widest::Sse2: break;
  }
  return RewriteBlocksSse2<Rule>(text, start, end, out, walk);
#else
  std::size_t written = 0;
  for (std::size_t block = start; block < end; block += ByteBitsSize) {
    const Step step = RewriteBlockByTable<Rule>(text, block, out + written, walk);
    written += step.written;
    walk = step.walk;
  }
  return written;
#endif
}

// CheckPairs on one text, or range of a text, that starts with a character.
template <typename Rule>
void CheckPairsFromCharacter(TextView text) {
#if defined(__SSE2__)
  switch (byte_vectors::WidestVectors()) {
    case byte_vectors::Widest::Avx2: return CheckBlocksAvx2<Rule>(text);
    case byte_vectors::Widest::Sse2: break;
  }
  CheckBlocksSse2<Rule>(text);
#else
  bool firstIsSecond = false;
  for (std::size_t start = 0; start < text.size(); start += ByteBitsSize) {
    firstIsSecond = CheckBlockByTable<Rule>(text, start, firstIsSecond);
  }
#endif
}

// Fails where the conversion of the whole text would, and with the same error, without making
// it: a first pass that shows the text converts before any of it is written. A large text is
// checked in ranges on several threads, each starting after a byte below 0x80: no pair starts
// with one, so a character starts after it.
template <typename Rule>
void CheckPairs(TextView text) {
  if (text.size() < ParallelTextSize) return CheckPairsFromCharacter<Rule>(text);
  const std::vector<TextView> ranges =
      CutIntoRanges(text, [&](std::size_t at) { return ByteAt(text, at - 1) < 0x80; });
  ForEachInParallel(ranges.size(),
                    [&](std::size_t index) { CheckPairsFromCharacter<Rule>(ranges[index]); });
}

// The whole text converted in its own bytes.
template <typename Rule>
Text RewriteInPlace(Text text) {
  Walk walk;
  text.resize(RewritePairs<Rule>(text, 0, text.size(), text.data(), walk));
  return text;
}

// Where a piece of the converted text may end: the text from `start` is converted up to `end`
// into `out`. Each piece ends where a character ends, and where the output is KS Code
// (Rule::KeepsKsUnits), also where a KS Code unit ends, a KS pair or a byte of its own: the
// filter converts KS Code to UTF-8 piece by piece, as the whole would be. Malformed Shift-KS
// can make KS pairs stand one byte off the characters (80 40 becomes 9F A1, and A1 pairs with
// the next byte), for as long as KS bytes follow.
//
// A piece ends after two bytes below 0x80, such as the CR LF that ends a line, where there are
// two in the last PieceEndSearch bytes: the second is a character and a unit of its own in both
// codes. Else it ends at `end`, or before the pair that crosses it; or for KS Code where a
// character and a unit last ended together, found by walking the piece. Where they never did,
// the piece goes on into the next stretch of the text (`start` is returned).
inline constexpr std::size_t PieceEndSearch = 4096;

template <typename Rule>
std::size_t PieceEnd(TextView text, std::size_t start, std::size_t end, const char* out,
                     bool pairCrossesEnd) {
  const std::size_t lowest = std::max(start + 2, end > PieceEndSearch ? end - PieceEndSearch : 0);
  for (std::size_t at = end; at >= lowest; --at) {
    if (ByteAt(text, at - 1) < 0x80 && ByteAt(text, at - 2) < 0x80) return at;
  }
  if (!Rule::KeepsKsUnits) return end - (pairCrossesEnd ? 1 : 0);
  // The units of the output are known only up to its last byte but one, which may pair with
  // the first byte of the next stretch.
  const auto isKs = [&](std::size_t at) {
    return IsKsPairByte(static_cast<unsigned char>(out[at - start]));
  };
  std::size_t lastCommonEnd = start;
  std::size_t unitEnd = start;
  for (std::size_t characterEnd = start; characterEnd < end;) {
    characterEnd += Rule::IsStarter(ByteAt(text, characterEnd)) ? 2 : 1;
    while (unitEnd < characterEnd && unitEnd + 1 < end) {
      unitEnd += isKs(unitEnd) && isKs(unitEnd + 1) ? 2 : 1;
    }
    if (unitEnd == characterEnd && characterEnd < end) lastCommonEnd = characterEnd;
  }
  return lastCommonEnd;
}

// The converted text given to `write` in pieces of about a megabyte, from one buffer; what
// follows the end of a piece (PieceEnd) is kept for the next one.
template <typename Rule>
void WritePieces(TextView text, const TextSink& write) {
  constexpr std::size_t PieceSize = std::size_t{1} << 20;
  std::size_t room = std::min(text.size(), PieceSize + PieceEndSearch + 1);
  std::unique_ptr<char[]> piece(new char[room]);
  Walk walk;
  std::size_t pieceStart = 0;  // where in the text the bytes in `piece` begin
  for (std::size_t start = 0; start < text.size(); start += PieceSize) {
    const std::size_t end = std::min(text.size(), start + PieceSize);
    const std::size_t kept = start - pieceStart;
    if (kept + (end - start) > room) {
      // Only a piece that found no end in a whole stretch grows.
      room = kept + (end - start);
      std::unique_ptr<char[]> larger(new char[room]);
      std::copy_n(piece.get(), kept, larger.get());
      piece = std::move(larger);
    }
    const std::size_t length =
        kept + RewritePairs<Rule>(text, start, end, piece.get() + kept, walk);
    if (end == text.size()) {
      if (length > 0) write(TextView(piece.get(), length));
      break;
    }
    const std::size_t pieceEnd = PieceEnd<Rule>(text, pieceStart, end, piece.get(),
                                                walk.firstIsSecond);
    if (pieceEnd == pieceStart) continue;
    write(TextView(piece.get(), pieceEnd - pieceStart));
    std::copy(piece.get() + (pieceEnd - pieceStart), piece.get() + length, piece.get());
    pieceStart = pieceEnd;
  }
}

}  // namespace tavelnor::pair_rewrite
