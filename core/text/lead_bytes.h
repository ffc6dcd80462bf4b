#pragma once
// The lead bytes of the character view (IsLeadByte: 0x81-0x9F and 0xE0-0xFC) marked many at a
// time: eight in a ByteWord or a whole byte vector.
#include "core/text/byte_vectors.h"
#include "core/text/byte_word.h"

namespace tavelnor {

// Marks each byte of a ByteWord that IsLeadByte accepts.
inline constexpr auto LeadBytesOf = [](ByteWord word) {
  return BytesInRange(word, 0x81, 0x9F) | BytesInRange(word, 0xE0, 0xFC);
};

// 0xFF in each byte of a byte vector that IsLeadByte accepts, else 0.
template <typename Bytes>
[[gnu::always_inline]] inline void LeadBytesIn(Bytes& marks, const Bytes& bytes) {
  marks = (Bytes)(bytes - 0x81 <= 0x9F - 0x81) | (Bytes)(bytes - 0xE0 <= 0xFC - 0xE0);
}

}  // namespace tavelnor
