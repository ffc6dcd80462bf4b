#pragma once
// The rows of the table's entries (ConvTable::EntryOf), 256 entries for each lead byte, found for
// 64 bytes at a time under AVX-512: a lead byte's row is the byte less the base of its range.
#include <cstdint>

#include "core/byte_vectors.h"
#include "core/conv_table.h"
#include "core/text.h"

#if defined(__SSE2__)

namespace tavelnor {

inline constexpr unsigned char LastLowLead = 0x9F;
inline constexpr unsigned char LowLeadRowBase = 0x81 - ConvEntryBase[0x81] / 256;
inline constexpr unsigned char HighLeadRowBase = 0xE0 - ConvEntryBase[0xE0] / 256;

constexpr bool RowsAreLeadsLessTheirBase() {
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
    const unsigned base = lead <= LastLowLead ? LowLeadRowBase : HighLeadRowBase;
    if (ConvEntryBase[lead] != (lead - base) * 256) return false;
  }
  return true;
}
static_assert(RowsAreLeadsLessTheirBase());

// The row of each byte of `bytes` marked in `leads`, which are lead bytes; the byte of
// `otherwise` in every other place.
TAVELNOR_AVX512 inline __m512i LeadByteRows(__m512i bytes, std::uint64_t leads,
                                            __m512i otherwise) {
  const __m512i bases = _mm512_mask_blend_epi8(
      _mm512_cmple_epu8_mask(bytes, _mm512_set1_epi8(static_cast<char>(LastLowLead))),
      _mm512_set1_epi8(static_cast<char>(HighLeadRowBase)),
      _mm512_set1_epi8(static_cast<char>(LowLeadRowBase)));
  return _mm512_mask_sub_epi8(otherwise, leads, bytes, bases);
}

}  // namespace tavelnor

#endif
