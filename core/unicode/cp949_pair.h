#pragma once
// The pairs that CP949 (what Windows and mail programs send as "ks_c_5601-1987", and today's
// decoders read as EUC-KR) adds to KS Code: the Hangul syllables that KS X 1001 lacks, each as
// a lead byte 0x81-0xC6 and a trail byte 0x41-0x5A, 0x61-0x7A or 0x81-0xFE, outside the KS
// pairs (both bytes 0xA1-0xFE). Every such pair is a syllable, up to 0xC652, the last.
#include <cstddef>

#include "core/text/ks_pair.h"
#include "core/text/text.h"

namespace tavelnor {

inline constexpr unsigned Cp949ExtensionLeadFirst = 0x81;
inline constexpr unsigned Cp949ExtensionLeadLast = 0xC6;
inline constexpr unsigned Cp949ExtensionLeadCount =
    Cp949ExtensionLeadLast - Cp949ExtensionLeadFirst + 1;
inline constexpr unsigned Cp949ExtensionLastTrail = 0x52;  // of the last lead
inline constexpr unsigned Cp949ExtensionPairCount = 8822;

constexpr bool IsAsciiLetter(unsigned byte) {
  return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A);
}

// Where the trail `trail` stands among the trails of the lead `lead` (0x81-0xC6), in the order
// of their codes: the 26 capital letters, the 26 small ones, then those from 0x81 on. -1 for a
// byte that is no trail of that lead.
constexpr int Cp949ExtensionTrailIndex(unsigned lead, unsigned trail) {
  constexpr unsigned Letters = 26;
  if (trail >= 0x41 && trail <= 0x5A) return static_cast<int>(trail - 0x41);
  if (trail >= 0x61 && trail <= 0x7A) return static_cast<int>(trail - 0x61 + Letters);
  if (trail >= 0x81 && (IsKsPairByte(lead) ? trail < 0xA1 : trail <= 0xFE)) {
    return static_cast<int>(trail - 0x81 + 2 * Letters);
  }
  return -1;
}

constexpr bool IsCp949ExtensionPair(unsigned lead, unsigned trail) {
  return lead >= Cp949ExtensionLeadFirst && lead <= Cp949ExtensionLeadLast &&
         Cp949ExtensionTrailIndex(lead, trail) >= 0 &&
         (lead < Cp949ExtensionLeadLast || trail <= Cp949ExtensionLastTrail);
}

// True when the bytes at `index` and after it form a CP949 extension pair.
constexpr bool IsCp949ExtensionPairAt(TextView text, std::size_t index) {
  return index + 1 < text.size() && IsCp949ExtensionPair(ByteAt(text, index),
                                                         ByteAt(text, index + 1));
}

}  // namespace tavelnor
