#include "core/text/text.h"

#include "core/text/byte_vectors.h"
#include "core/text/lead_bytes.h"
#include "core/text/parallel_ranges.h"

namespace tavelnor {

namespace {

#if defined(__SSE2__)
// Sixty-four bytes at once, in four SSE2 registers.
constexpr std::size_t WideBlockSize = 64;

struct WideBlock {
  __m128i parts[4];
};

WideBlock LoadWideBlock(const char* bytes) {
  WideBlock block;
  for (std::size_t part = 0; part < 4; ++part) {
    block.parts[part] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
  }
  return block;
}

bool AnyHighBit(const WideBlock& block) {
  const __m128i all = _mm_or_si128(_mm_or_si128(block.parts[0], block.parts[1]),
                                   _mm_or_si128(block.parts[2], block.parts[3]));
  return _mm_movemask_epi8(all) != 0;
}

bool AnyLeadByte(const WideBlock& block) {
  byte_vectors::Bytes16 leads[4];
  for (std::size_t part = 0; part < 4; ++part) {
    LeadBytesIn(leads[part], (byte_vectors::Bytes16)block.parts[part]);
  }
  return byte_vectors::Sse2::BitsOf(leads[0] | leads[1] | leads[2] | leads[3]) != 0;
}

// Whether `holds` is true of a block of the text, sixty-four bytes at a time, stopping at the
// first; `tested` becomes the count of bytes tested, a multiple of sixty-four.
template <typename Holds>
bool AnyWideBlock(TextView text, std::size_t& tested, Holds holds) {
  for (tested = 0; tested + WideBlockSize <= text.size(); tested += WideBlockSize) {
    if (holds(LoadWideBlock(text.data() + tested))) return true;
  }
  return false;
}
#endif

// Whether a part of a text holds a lead byte.
bool HoldsLeadByte(TextView beforeLast) {
#if defined(__SSE2__)
  // Most texts tested are ISO-2022-KR, with no byte of 0x80 or more, so a block without any is
  // passed over before its lead bytes are looked for.
  std::size_t tested = 0;
  if (AnyWideBlock(beforeLast, tested, [](const WideBlock& block) {
        return AnyHighBit(block) && AnyLeadByte(block);
      })) {
    return true;
  }
  beforeLast.remove_prefix(tested);
#endif
  // Each block is tested whole, without stopping at the first lead byte, so that the compiler
  // vectorises the test.
  constexpr std::size_t BlockSize = 4096;
  for (std::size_t start = 0; start < beforeLast.size(); start += BlockSize) {
    unsigned char leads = 0;
    for (const char byte : beforeLast.substr(start, BlockSize)) {
      leads |= static_cast<unsigned char>(IsLeadByte(static_cast<unsigned char>(byte)));
    }
    if (leads != 0) return true;
  }
  return false;
}

// Whether a part of a text holds a byte of 0x80 or more.
bool HoldsHighByte(TextView text) {
#if defined(__SSE2__)
  std::size_t tested = 0;
  if (AnyWideBlock(text, tested, AnyHighBit)) return true;
  text.remove_prefix(tested);
#endif
  // Tested whole, without stopping at the first, so that the compiler vectorises it.
  unsigned char bits = 0;
  for (const char byte : text) bits |= static_cast<unsigned char>(byte);
  return (bits & 0x80) != 0;
}

}  // namespace

std::size_t LengthInCharacters(TextView text) {
  std::size_t count = 0;
  ForEachCharacter(text, [&](std::size_t, std::size_t) { ++count; });
  return count;
}

bool ContainsDoubleByteCharacter(TextView text) {
  // A lead byte anywhere but at the end starts a double-byte character or is the second byte of
  // one, so no walk of the character view is needed.
  const TextView beforeLast = text.substr(0, text.empty() ? 0 : text.size() - 1);
  return beforeLast.size() < ParallelTextSize ? HoldsLeadByte(beforeLast)
                                              : AnyPartHolds(beforeLast, HoldsLeadByte);
}

bool HoldsEightBitByte(TextView text) {
  return text.size() < ParallelTextSize ? HoldsHighByte(text) : AnyPartHolds(text, HoldsHighByte);
}

}  // namespace tavelnor
