#include "core/unicode/cp949_extension_pairs.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/text/byte_vectors.h"
#include "core/unicode/cp949_pair.h"
#include "core/text/ks_pair.h"
#include "core/text/parallel_ranges.h"

namespace tavelnor {
namespace {

// The bytes that every extension pair holds one of: a byte 0x81-0xA0 (its lead, or its trail),
// or a lead 0xA1-0xC6 before a letter. Where none stands, the text holds no extension pair.
constexpr bool MayBeInExtensionPair(unsigned byte, unsigned next) {
  return (byte >= 0x81 && byte <= 0xA0) ||
         (byte >= 0xA1 && byte <= Cp949ExtensionLeadLast && IsAsciiLetter(next));
}

// The first index from `from` on where MayBeInExtensionPair holds, or the text's size: one byte
// at a time.
std::size_t FindPossibleByteOneByOne(TextView text, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    const unsigned next = at + 1 < text.size() ? ByteAt(text, at + 1) : 0;
    if (MayBeInExtensionPair(ByteAt(text, at), next)) return at;
  }
  return text.size();
}

#if defined(__SSE2__)

// The same search in vectors of `Isa`, four of them at a time while a byte follows them: the
// index of the byte found, or where the bytes left for one at a time begin. (That rest is left
// to the caller, so that no function of these vectors ends by calling plain code.)
template <typename Isa>
[[gnu::always_inline]] inline std::size_t FindPossibleByte(TextView text, std::size_t from) {
  using Bytes = typename Isa::Bytes;
  constexpr std::size_t Size = sizeof(Bytes);
  constexpr std::size_t Groups = 4;
  std::size_t at = from;
  for (; at + Groups * Size < text.size(); at += Groups * Size) {
    Bytes marks[Groups];
    Bytes any = {};
#pragma GCC unroll 4
    for (std::size_t group = 0; group < Groups; ++group) {
      Bytes bytes;
      Bytes next;
      byte_vectors::Load(bytes, text.data() + at + group * Size);
      byte_vectors::Load(next, text.data() + at + group * Size + 1);
      const auto high = (Bytes)(bytes - 0x81 <= 0xA0 - 0x81);
      const auto lead = (Bytes)(bytes - 0xA1 <= Cp949ExtensionLeadLast - 0xA1);
      const auto letter = (Bytes)((next | 0x20) - 0x61 <= 0x7A - 0x61);
      marks[group] = high | (lead & letter);
      any |= marks[group];
    }
    if (Isa::BitsOf(any) == 0) continue;
    for (std::size_t group = 0;; ++group) {
      if (const std::uint64_t bits = Isa::BitsOf(marks[group]); bits != 0) {
        return at + group * Size + static_cast<std::size_t>(std::countr_zero(bits));
      }
    }
  }
  return at;
}

std::size_t FindPossibleByteSse2(TextView text, std::size_t from) {
  return FindPossibleByte<byte_vectors::Sse2>(text, from);
}
__attribute__((target("avx2"))) std::size_t FindPossibleByteAvx2(TextView text,
                                                                 std::size_t from) {
  return FindPossibleByte<byte_vectors::Avx2>(text, from);
}

#endif

std::size_t FindPossibleByte(TextView text, std::size_t from) {
#if defined(__SSE2__)
  switch (byte_vectors::WidestVectors()) {
    case byte_vectors::Widest::Avx2: from = FindPossibleByteAvx2(text, from); break;
    case byte_vectors::Widest::Sse2: from = FindPossibleByteSse2(text, from); break;
  }
  return FindPossibleByteOneByOne(text, from);
#else
  return FindPossibleByteOneByOne(text, from);
#endif
}

// Calls visit(index) with the index of every extension pair of `ks`, in order, while it returns
// true. Only the units around a byte that may be in one are walked: before the first such byte
// but one, the text holds no extension pair and reads as KS Code alone, in which a byte below
// 0x80 is a unit of its own, so a walk may start after any of them.
template <typename Visit>
void ForEachExtensionPair(TextView ks, Visit visit) {
  std::size_t unitStart = 0;  // where a unit starts, every pair before it visited
  for (;;) {
    const std::size_t possible = FindPossibleByte(ks, unitStart);
    if (possible == ks.size()) return;
    std::size_t at = std::max(unitStart, possible - std::min<std::size_t>(possible, 1));
    while (at > unitStart && ByteAt(ks, at - 1) >= 0x80) --at;
    while (at <= possible) {
      if (IsKsPairAt(ks, at)) {
        at += 2;
      } else if (IsCp949ExtensionPairAt(ks, at)) {
        if (!visit(at)) return;
        at += 2;
      } else {
        ++at;
      }
    }
    unitStart = at;
  }
}

// FindCp949ExtensionPair on one text, or range of a text, that starts with a unit.
std::size_t FindExtensionPairFromUnit(TextView ks) {
  std::size_t found = TextView::npos;
  ForEachExtensionPair(ks, [&](std::size_t pair) {
    found = pair;
    return false;
  });
  return found;
}

}  // namespace

std::size_t FindCp949ExtensionPair(TextView ks) {
  if (ks.size() < ParallelTextSize) return FindExtensionPairFromUnit(ks);
  // A large text is searched in ranges on several threads, each starting after a byte below
  // 0x80: no pair starts with one, so a unit starts after it.
  const std::vector<TextView> ranges =
      CutIntoRanges(ks, [&](std::size_t at) { return ByteAt(ks, at - 1) < 0x80; });
  std::vector<std::size_t> found(ranges.size(), TextView::npos);
  ForEachInParallel(ranges.size(), [&](std::size_t index) {
    found[index] = FindExtensionPairFromUnit(ranges[index]);
  });
  for (std::size_t index = 0; index < ranges.size(); ++index) {
    if (found[index] != TextView::npos) {
      return static_cast<std::size_t>(ranges[index].data() - ks.data()) + found[index];
    }
  }
  return TextView::npos;
}

KsWithoutExtensionPairs ReplaceCp949ExtensionPairs(Text ks) {
  std::size_t replaced = 0;
  std::size_t kept = 0;  // the bytes of the result so far
  std::size_t read = 0;  // the bytes of the text they were made from
  ForEachExtensionPair(ks, [&](std::size_t pair) {
    kept = static_cast<std::size_t>(
        std::copy(ks.begin() + read, ks.begin() + pair, ks.begin() + kept) - ks.begin());
    ks[kept++] = '?';
    read = pair + 2;
    ++replaced;
    return true;
  });
  if (replaced == 0) return {std::move(ks), 0};
  ks.erase(std::copy(ks.begin() + read, ks.end(), ks.begin() + kept), ks.end());
  return {std::move(ks), replaced};
}

}  // namespace tavelnor
