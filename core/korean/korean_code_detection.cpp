#include "core/korean/korean_code_detection.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <vector>

#include "core/text/byte_vectors.h"
#include "core/text/ks_pair.h"
#include "core/text/lead_bytes.h"
#include "core/text/parallel_ranges.h"

namespace tavelnor {

namespace {

using Seen = KoreanCodeDetector::Seen;

// The bytes a survey looks for besides the kind's.
constexpr unsigned char EscapeByte = 0x1B;
constexpr unsigned char ShiftOutByte = 0x0E;
constexpr unsigned char NoBreakSpaceByte = 0xA0;

// What a block adds, from the bits of its lead bytes and of its KS pair bytes. The character
// view's double-byte characters are the pairs that lead bytes start, and the bytes that neither
// start nor end one are its one-byte characters, among them the text's last byte even when it
// is a lead byte (`lastByte` holds its bit when the block ends the text). A one-byte character
// has a code from 161 to 254 exactly when it is a KS pair byte.
[[gnu::always_inline]] inline void LookAt(Seen& seen, ByteBits leadBytes, ByteBits ksBytes,
                                          ByteBits lastByte) {
  const ByteBits leads = PairStarts(leadBytes, seen.firstIsSecond) & ~lastByte;
  const ByteBits oneByte = ~(leads | leads << 1 | ByteBits{seen.firstIsSecond});
  seen.ks |= (oneByte & ksBytes) != 0;
  seen.doubleByte |= leads != 0;
  seen.firstIsSecond = LastStartsPair(leads);
}

// Up to ByteBitsSize bytes, the block that ends the text when `last`.
void LookAtBlock(Seen& seen, TextView block, bool last) {
  const ByteBits lastByte = last ? ByteBits{1} << (block.size() - 1) : 0;
  LookAt(seen, MarkedBits(block, LeadBytesOf), MarkedBits(block, KsPairBytesOf), lastByte);
}

#if defined(__SSE2__)
// Whole blocks of ByteBitsSize bytes from `in`, none the text's last, in vectors of `Isa`,
// until the answer is Ks; the count of bytes looked at.
template <typename Isa>
[[gnu::always_inline]] inline std::size_t LookAtBlocksIn(const char* in, std::size_t size,
                                                         Seen& seenBefore) {
  using Bytes = typename Isa::Bytes;
  constexpr std::size_t Size = sizeof(Bytes);
  Seen seen = seenBefore;  // in registers
  std::size_t start = 0;
  for (; start + ByteBitsSize <= size && !seen.ks; start += ByteBitsSize) {
    ByteBits leadBytes = 0;
    ByteBits ksBytes = 0;
#pragma GCC unroll 4
    for (std::size_t group = 0; group < ByteBitsSize / Size; ++group) {
      Bytes bytes;
      byte_vectors::Load(bytes, in + start + group * Size);
      Bytes marks;
      LeadBytesIn(marks, bytes);
      leadBytes |= Isa::BitsOf(marks) << (group * Size);
      KsPairBytesIn(marks, bytes);
      ksBytes |= Isa::BitsOf(marks) << (group * Size);
    }
    LookAt(seen, leadBytes, ksBytes, 0);
  }
  seenBefore = seen;
  return start;
}

std::size_t LookAtBlocksSse2(const char* in, std::size_t size, Seen& seen) {
  return LookAtBlocksIn<byte_vectors::Sse2>(in, size, seen);
}
__attribute__((target("avx2"))) std::size_t LookAtBlocksAvx2(const char* in, std::size_t size,
                                                             Seen& seen) {
  return LookAtBlocksIn<byte_vectors::Avx2>(in, size, seen);
}
#endif

#if defined(__SSE2__)
// The bytes of a survey, found so far: each a vector in which a byte found has a byte set.
template <typename Bytes>
struct SurveyMarks {
  Bytes eighthBit{};
  Bytes leadByte{};
  Bytes shiftOut{};
  Bytes noBreakSpace{};
};

// Whole blocks of ByteBitsSize bytes from `in`, none the text's last, in vectors of `Isa`: the
// detection while its answer is not Ks, and the survey's bytes in every block; the count of
// bytes looked at.
template <typename Isa>
[[gnu::always_inline]] inline std::size_t SurveyBlocksIn(const char* in, std::size_t size,
                                                         Seen& seenBefore, TextSurvey& survey) {
  using Bytes = typename Isa::Bytes;
  constexpr std::size_t Size = sizeof(Bytes);
  Seen seen = seenBefore;
  SurveyMarks<Bytes> marks;
  std::size_t escapes = 0;
  std::size_t start = 0;
  for (; start + ByteBitsSize <= size; start += ByteBitsSize) {
    Bytes groups[ByteBitsSize / Size];
    Bytes escape{};
#pragma GCC unroll 4
    for (std::size_t group = 0; group < ByteBitsSize / Size; ++group) {
      Bytes& bytes = groups[group];
      byte_vectors::Load(bytes, in + start + group * Size);
      marks.eighthBit |= bytes;
      marks.shiftOut |= (Bytes)(bytes == ShiftOutByte);
      marks.noBreakSpace |= (Bytes)(bytes == NoBreakSpaceByte);
      escape |= (Bytes)(bytes == EscapeByte);
    }
    // ESC is rare: its bytes are counted only in a block that holds one.
    if (Isa::BitsOf(escape) != 0) {
      for (std::size_t group = 0; group < ByteBitsSize / Size; ++group) {
        escapes += std::popcount(Isa::BitsOf((Bytes)(groups[group] == EscapeByte)));
      }
    }
    Bytes leads[ByteBitsSize / Size];
#pragma GCC unroll 4
    for (std::size_t group = 0; group < ByteBitsSize / Size; ++group) {
      LeadBytesIn(leads[group], groups[group]);
      marks.leadByte |= leads[group];
    }
    if (seen.ks) continue;
    ByteBits leadBytes = 0;
    ByteBits ksBytes = 0;
#pragma GCC unroll 4
    for (std::size_t group = 0; group < ByteBitsSize / Size; ++group) {
      leadBytes |= Isa::BitsOf(leads[group]) << (group * Size);
      Bytes found;
      KsPairBytesIn(found, groups[group]);
      ksBytes |= Isa::BitsOf(found) << (group * Size);
    }
    LookAt(seen, leadBytes, ksBytes, 0);
  }
  seenBefore = seen;
  survey.eighthBit |= Isa::BitsOf(marks.eighthBit) != 0;
  survey.doubleByte |= Isa::BitsOf(marks.leadByte) != 0;
  survey.shiftOut |= Isa::BitsOf(marks.shiftOut) != 0;
  survey.noBreakSpace |= Isa::BitsOf(marks.noBreakSpace) != 0;
  survey.escapes += escapes;
  return start;
}

std::size_t SurveyBlocksSse2(const char* in, std::size_t size, Seen& seen, TextSurvey& survey) {
  return SurveyBlocksIn<byte_vectors::Sse2>(in, size, seen, survey);
}
__attribute__((target("avx2"))) std::size_t SurveyBlocksAvx2(const char* in, std::size_t size,
                                                             Seen& seen, TextSurvey& survey) {
  return SurveyBlocksIn<byte_vectors::Avx2>(in, size, seen, survey);
}
#endif

// Whole blocks of ByteBitsSize bytes of `bytes`, none the text's last, surveyed; the count of
// bytes looked at.
std::size_t SurveyBlocks(TextView bytes, Seen& seen, TextSurvey& survey) {
#if defined(__SSE2__)
  switch (byte_vectors::WidestVectors()) {
    case byte_vectors::Widest::Avx2:
      return SurveyBlocksAvx2(bytes.data(), bytes.size(), seen, survey);
    case byte_vectors::Widest::Sse2: break;
  }
  return SurveyBlocksSse2(bytes.data(), bytes.size(), seen, survey);
#else
  static_cast<void>(bytes);
  static_cast<void>(seen);
  static_cast<void>(survey);
  return 0;
#endif
}

// Whole blocks of ByteBitsSize bytes of `bytes`, none the text's last, until the answer is Ks;
// the count of bytes looked at.
std::size_t LookAtBlocks(TextView bytes, Seen& seen) {
#if defined(__SSE2__)
  switch (byte_vectors::WidestVectors()) {
    case byte_vectors::Widest::Avx2: return LookAtBlocksAvx2(bytes.data(), bytes.size(), seen);
    case byte_vectors::Widest::Sse2: break;
  }
  return LookAtBlocksSse2(bytes.data(), bytes.size(), seen);
#else
  std::size_t start = 0;
  for (; start + ByteBitsSize <= bytes.size() && !seen.ks; start += ByteBitsSize) {
    LookAtBlock(seen, bytes.substr(start, ByteBitsSize), false);
  }
  return start;
#endif
}

}  // namespace

bool KoreanCodeDetector::Take(TextView bytes) {
  // A block is looked at once a byte after it has come, so that the last one is known.
  while (!seen_.ks && !bytes.empty()) {
    if (pendingSize_ == ByteBitsSize) {
      LookAtBlock(seen_, TextView(pending_, ByteBitsSize), false);
      pendingSize_ = 0;
    }
    if (pendingSize_ == 0 && bytes.size() > ByteBitsSize) {
      bytes.remove_prefix(LookAtBlocks(bytes.substr(0, bytes.size() - 1), seen_));
      if (seen_.ks) break;
    }
    const std::size_t count = std::min(bytes.size(), ByteBitsSize - pendingSize_);
    bytes.copy(pending_ + pendingSize_, count);
    pendingSize_ += count;
    bytes.remove_prefix(count);
  }
  return !seen_.ks;
}

KoreanCode KoreanCodeDetector::Finish() {
  if (!seen_.ks && pendingSize_ > 0) LookAtBlock(seen_, TextView(pending_, pendingSize_), true);
  pendingSize_ = 0;
  if (seen_.ks) return KoreanCode::Ks;
  return seen_.doubleByte ? KoreanCode::ShiftKs : KoreanCode::None;
}

namespace {

// The survey's bytes of the whole blocks of a large text, in ranges on several threads; the
// detection is left out, as it is once its answer is Ks, and made on its own. The count of
// bytes looked at.
std::size_t SurveyBlocksInParallel(TextView bytes, TextSurvey& survey) {
  const std::size_t blocks = bytes.size() / ByteBitsSize * ByteBitsSize;
  const std::vector<TextView> ranges =
      CutIntoRanges(bytes.substr(0, blocks), [](std::size_t) { return true; });
  std::vector<TextSurvey> surveys(ranges.size());
  ForEachInParallel(ranges.size(), [&](std::size_t index) {
    Seen known{.ks = true};
    SurveyBlocks(ranges[index], known, surveys[index]);
  });
  for (const TextSurvey& range : surveys) {
    survey.eighthBit |= range.eighthBit;
    survey.doubleByte |= range.doubleByte;
    survey.shiftOut |= range.shiftOut;
    survey.noBreakSpace |= range.noBreakSpace;
    survey.escapes += range.escapes;
  }
  return blocks;
}

}  // namespace

TextSurvey SurveyText(TextView text) {
  TextSurvey survey;
  Seen seen;
  const TextView allButLast = text.substr(0, text.empty() ? 0 : text.size() - 1);
#if defined(__SSE2__)
  const bool inParallel = allButLast.size() >= ParallelTextSize;
#else
  const bool inParallel = false;  // the blocks are looked at one byte at a time below
#endif
  // On several threads the detection is made apart, below.
  if (inParallel) seen.ks = true;
  const std::size_t surveyed = inParallel ? SurveyBlocksInParallel(allButLast, survey)
                                          : SurveyBlocks(allButLast, seen, survey);
  // The rest, at most a block and the last byte, one byte at a time; a lead byte there but the
  // last starts a double-byte character.
  const TextView rest = text.substr(surveyed);
  for (std::size_t index = 0; index < rest.size(); ++index) {
    const unsigned char value = ByteAt(rest, index);
    survey.eighthBit |= value >= 0x80;
    survey.doubleByte |= IsLeadByte(value) && index + 1 < rest.size();
    survey.shiftOut |= value == ShiftOutByte;
    survey.noBreakSpace |= value == NoBreakSpaceByte;
    survey.escapes += value == EscapeByte;
  }
  if (!seen.ks && !rest.empty()) {
    const TextView tail = rest.substr(LookAtBlocks(rest.substr(0, rest.size() - 1), seen));
    if (!seen.ks) LookAtBlock(seen, tail, true);
  }
  if (inParallel) {
    // Without a byte of 0x80 or more a text holds neither kind.
    survey.kind = survey.eighthBit ? DetectKoreanCode(text) : KoreanCode::None;
    return survey;
  }
  survey.kind = seen.ks           ? KoreanCode::Ks
                : seen.doubleByte ? KoreanCode::ShiftKs
                                  : KoreanCode::None;
  return survey;
}

namespace {

// How much of a range the detection on several threads takes at a time, between two looks at
// whether another range has answered Ks.
constexpr std::size_t DetectedPieceSize = std::size_t{64} << 10;

// The detection of a large text whose first range is not Ks: its other ranges on several
// threads, each starting after a byte below 0x80, which starts no pair, so that a character
// starts after it and the range's walk pairs its bytes as the text's does. Ks as soon as a
// range finds a KS character; a range ends with such a byte, so only the text's last byte may
// be a lead byte standing alone.
KoreanCode DetectInRanges(const std::vector<TextView>& ranges) {
  std::atomic<bool> ks{false};
  std::atomic<bool> doubleByte{false};
  ForEachInParallel(ranges.size(), [&](std::size_t index) {
    KoreanCodeDetector detector;
    for (TextView rest = ranges[index]; !rest.empty() && !ks.load(std::memory_order_relaxed);
         rest.remove_prefix(std::min(rest.size(), DetectedPieceSize))) {
      detector.Take(rest.substr(0, DetectedPieceSize));
    }
    const KoreanCode kind = detector.Finish();
    if (kind == KoreanCode::Ks) ks = true;
    if (kind == KoreanCode::ShiftKs) doubleByte = true;
  });
  if (ks) return KoreanCode::Ks;
  return doubleByte ? KoreanCode::ShiftKs : KoreanCode::None;
}

}  // namespace

KoreanCode DetectKoreanCode(TextView text) {
  if (text.size() < ParallelTextSize) {
    KoreanCodeDetector detector;
    detector.Take(text);
    return detector.Finish();
  }
  std::vector<TextView> ranges =
      CutIntoRanges(text, [&](std::size_t at) { return ByteAt(text, at - 1) < 0x80; });
  // Most texts answer in their first bytes: the first range is looked at alone, first.
  const KoreanCode first = DetectKoreanCode(ranges.front());
  if (first == KoreanCode::Ks || ranges.size() == 1) return first;
  ranges.erase(ranges.begin());
  const KoreanCode rest = DetectInRanges(ranges);
  return first == KoreanCode::ShiftKs && rest == KoreanCode::None ? first : rest;
}

}  // namespace tavelnor
