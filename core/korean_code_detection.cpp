#include "core/korean_code_detection.h"

#include "core/ks_pair.h"
#include "core/pair_starts.h"

namespace tavelnor {

namespace {

// Marks each byte of a ByteWord that IsLeadByte accepts.
constexpr auto LeadBytesOf = [](ByteWord word) {
  return BytesInRange(word, 0x81, 0x9F) | BytesInRange(word, 0xE0, 0xFC);
};

}  // namespace

KoreanCode DetectKoreanCode(TextView text) {
  // The character view is found 64 bytes at a time: its double-byte characters are the pairs
  // that lead bytes start, and the bytes that neither start nor end one are its one-byte
  // characters, among them the last byte even when it is a lead byte. A one-byte character
  // has a code from 161 to 254 exactly when it is a KS pair byte.
  bool firstIsSecond = false;
  bool sawDoubleByte = false;
  for (std::size_t start = 0; start < text.size(); start += ByteBitsSize) {
    const ByteBits leads = PairStartsInBlock(text, start, LeadBytesOf, firstIsSecond);
    const ByteBits oneByte = ~(leads | leads << 1 | ByteBits{firstIsSecond});
    if ((oneByte & MarkedBits(text.substr(start, ByteBitsSize), KsPairBytesOf)) != 0) {
      return KoreanCode::Ks;
    }
    sawDoubleByte |= leads != 0;
    firstIsSecond = LastStartsPair(leads);
  }
  return sawDoubleByte ? KoreanCode::ShiftKs : KoreanCode::None;
}

}  // namespace tavelnor
