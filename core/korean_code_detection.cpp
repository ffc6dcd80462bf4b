#include "core/korean_code_detection.h"

#include <algorithm>

#include "core/ks_pair.h"

namespace tavelnor {

namespace {

// Marks each byte of a ByteWord that IsLeadByte accepts.
constexpr auto LeadBytesOf = [](ByteWord word) {
  return BytesInRange(word, 0x81, 0x9F) | BytesInRange(word, 0xE0, 0xFC);
};

}  // namespace

void KoreanCodeDetector::LookAt(TextView block, bool last) {
  // The character view is found 64 bytes at a time: its double-byte characters are the pairs
  // that lead bytes start, and the bytes that neither start nor end one are its one-byte
  // characters, among them the last byte even when it is a lead byte. A one-byte character
  // has a code from 161 to 254 exactly when it is a KS pair byte.
  ByteBits leads = PairStarts(MarkedBits(block, LeadBytesOf), firstIsSecond_);
  if (last) leads &= ~(ByteBits{1} << (block.size() - 1));
  const ByteBits oneByte = ~(leads | leads << 1 | ByteBits{firstIsSecond_});
  sawKs_ |= (oneByte & MarkedBits(block, KsPairBytesOf)) != 0;
  sawDoubleByte_ |= leads != 0;
  firstIsSecond_ = LastStartsPair(leads);
}

bool KoreanCodeDetector::Take(TextView bytes) {
  // A block is looked at once a byte after it has come, so that the last one is known.
  while (!sawKs_ && !bytes.empty()) {
    if (pendingSize_ == ByteBitsSize) {
      LookAt(TextView(pending_, ByteBitsSize), false);
      pendingSize_ = 0;
    }
    if (pendingSize_ == 0) {
      for (; !sawKs_ && bytes.size() > ByteBitsSize; bytes.remove_prefix(ByteBitsSize)) {
        LookAt(bytes.substr(0, ByteBitsSize), false);
      }
      if (sawKs_) break;
    }
    const std::size_t count = std::min(bytes.size(), ByteBitsSize - pendingSize_);
    bytes.copy(pending_ + pendingSize_, count);
    pendingSize_ += count;
    bytes.remove_prefix(count);
  }
  return !sawKs_;
}

KoreanCode KoreanCodeDetector::Finish() {
  if (!sawKs_ && pendingSize_ > 0) LookAt(TextView(pending_, pendingSize_), true);
  pendingSize_ = 0;
  if (sawKs_) return KoreanCode::Ks;
  return sawDoubleByte_ ? KoreanCode::ShiftKs : KoreanCode::None;
}

KoreanCode DetectKoreanCode(TextView text) {
  KoreanCodeDetector detector;
  detector.Take(text);
  return detector.Finish();
}

}  // namespace tavelnor
