#include "core/iso_to_ks.h"

#include <algorithm>
#include <cstring>

#include "core/byte_word.h"
#include "core/iso_designator.h"

namespace tavelnor {

namespace {

// Decodes consecutive pieces of one text into the start of that same text: the result never
// runs ahead of the bytes still to decode. The shift state runs on from piece to piece.
class SectionDecoder {
 public:
  explicit SectionDecoder(char* out) : out_(out) {}

  void Decode(TextView text);

  std::size_t size() const { return size_; }

 private:
  char* out_;
  std::size_t size_ = 0;
  bool shifted_ = false;
};

void SectionDecoder::Decode(TextView text) {
  // The text is taken a word at a time. Setting the high bit of the graphic bytes inside a
  // section decodes every byte of the word, so each word is stored whole, and the output keeps
  // the bytes before the first one that ends the state; that SO or SI is dropped and the next
  // word starts after it. A block of the text is decoded into a buffer with room for all its
  // bytes and the word the last store may reach past them, then copied over the bytes it came
  // from, which are read by then.
  constexpr std::size_t BlockSize = 4096;
  char decoded[BlockSize + ByteWordSize];
  std::size_t index = 0;
  while (index < text.size()) {
    const std::size_t blockEnd = std::min(index + BlockSize, text.size());
    std::size_t length = 0;
    while (index < blockEnd) {
      const TextView bytes = text.substr(index, ByteWordSize);
      const ByteWord word = LoadByteWord(bytes);
      const ByteWord graphic = shifted_ ? BytesInRange(word, 0x21, 0x7E) : 0;
      StoreByteWord(decoded + length, word | graphic);
      const ByteWord endsOfState = BytesEqualTo(word, shifted_ ? ShiftIn : ShiftOut);
      const std::size_t kept = std::min(FirstMarkedByte(endsOfState), bytes.size());
      index += kept;
      length += kept;
      if (kept < bytes.size()) {
        ++index;
        shifted_ = !shifted_;
      }
    }
    std::memmove(out_ + size_, decoded, length);
    size_ += length;
  }
}

}  // namespace

Text ConvertIsoToKs(Text text) {
  // Decoding the text on both sides of the designator is decoding the stripped text, without
  // copying it first.
  const AroundIsoDesignator around = SplitAtIsoDesignator(text);
  SectionDecoder decoder(text.data());
  decoder.Decode(around.before);
  decoder.Decode(around.after);
  text.resize(decoder.size());
  return text;
}

}  // namespace tavelnor
