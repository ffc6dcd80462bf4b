#include "core/korean_code_detection.h"

#include <algorithm>

#include "core/byte_vectors.h"
#include "core/ks_pair.h"
#include "core/lead_bytes.h"

namespace tavelnor {

namespace {

using Seen = KoreanCodeDetector::Seen;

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

KoreanCode DetectKoreanCode(TextView text) {
  KoreanCodeDetector detector;
  detector.Take(text);
  return detector.Finish();
}

}  // namespace tavelnor
