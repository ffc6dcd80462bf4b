#pragma once
// One KS X 1001 character as a KS Code pair (both bytes 0xA1-0xFE), and the arithmetic that
// moves it to its Shift-KS pair and back: the Shift_JIS arrangement applied to KS row and cell
// numbers. Both directions are given for any bytes, as the whole-text converters need them;
// for a well-formed pair they are each other's inverse.
#include "core/text/byte_word.h"
#include "core/text/text.h"

namespace tavelnor {

constexpr bool IsKsPairByte(unsigned byte) { return byte >= 0xA1 && byte <= 0xFE; }

// Marks each byte of a ByteWord that IsKsPairByte accepts.
inline constexpr auto KsPairBytesOf = [](ByteWord word) { return BytesInRange(word, 0xA1, 0xFE); };

// 0xFF in each byte of a byte vector that IsKsPairByte accepts, else 0.
template <typename Bytes>
[[gnu::always_inline]] inline void KsPairBytesIn(Bytes& marks, const Bytes& bytes) {
  marks = (Bytes)(bytes - 0xA1 <= 0xFE - 0xA1);
}

// True when the bytes at `index` and after it form a KS Code pair.
constexpr bool IsKsPairAt(TextView text, std::size_t index) {
  return index + 1 < text.size() && IsKsPairByte(ByteAt(text, index)) &&
         IsKsPairByte(ByteAt(text, index + 1));
}

// The Shift-KS code of the KS pair `first` `second`, as one signed sum: a malformed second
// byte can make the Shift-KS second byte negative, which borrows from the first byte.
constexpr long ShiftKsCodeOfKsPair(unsigned first, unsigned second) {
  long shiftedSecond;
  if (first % 2 == 1) {
    shiftedSecond = static_cast<long>(second) - 0x61;
    if (shiftedSecond >= 0x7F) ++shiftedSecond;
  } else {
    shiftedSecond = static_cast<long>(second) - 0x02;
  }
  long shiftedFirst = (first + 1) / 2 + 0x30;
  if (shiftedFirst >= 0xA0) shiftedFirst += 0x40;
  return shiftedFirst * 256 + shiftedSecond;
}

struct KsPair {
  unsigned first;
  unsigned second;
};

// The KS bytes of the Shift-KS pair `lead` `second` (lead 0x80 or more). Either byte may come
// out above 255 for a pair that no KS character gives.
constexpr KsPair KsPairOfShiftKsPair(unsigned lead, unsigned second) {
  unsigned first = ((lead >= 0xE0 ? lead - 0x40 : lead) - 0x30) * 2;
  if (second >= 0x9F) return {first, second + 2};
  return {first - 1, second + (second >= 0x80 ? 0x60u : 0x61u)};
}

// True when the KS bytes of the Shift-KS pair `lead` `second` do not pass 255, so that it can be
// converted out of Shift-KS: no pair with a first byte of 0xF1 or more, or with a second byte
// of 0xFE or 0xFF, nor one of 0xF0 with a second byte of 0x9F or more.
constexpr bool ShiftKsPairFits(unsigned lead, unsigned second) {
  const KsPair ks = KsPairOfShiftKsPair(lead, second);
  return ks.first <= 0xFF && ks.second <= 0xFF;
}

// True when `lead` `second` is the Shift-KS form of a well-formed KS pair, so that
// KsPairOfShiftKsPair gives that pair back.
constexpr bool IsShiftKsFormOfKsPair(unsigned lead, unsigned second) {
  const KsPair ks = KsPairOfShiftKsPair(lead, second);
  return IsKsPairByte(ks.first) && IsKsPairByte(ks.second) &&
         ShiftKsCodeOfKsPair(ks.first, ks.second) == static_cast<long>(lead * 256 + second);
}

}  // namespace tavelnor
