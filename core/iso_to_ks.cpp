#include "core/iso_to_ks.h"

#include <algorithm>
#include <cstring>

#include "core/shift_groups.h"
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
  // Setting the high bit of the graphic bytes inside a section decodes every byte of a group;
  // SO outside a section and SI inside one end the state, and are dropped. A block of the text
  // is decoded into a buffer with room for all its bytes and a group past them, then copied
  // over the bytes it came from, which are read by then.
  using namespace shift_groups;
  constexpr std::size_t BlockSize = 4096;
  char decoded[BlockSize + GroupSize];
  for (std::size_t start = 0; start < text.size(); start += BlockSize) {
    const std::size_t length = ConvertGroups(
        text.substr(start, BlockSize), shifted_, decoded,
        [](Group group, bool inSection) {
          return Converted{inSection ? GraphicsRaised(group) : group,
                           EqualBits(group, inSection ? ShiftIn : ShiftOut)};
        },
        [](char*, bool, std::size_t& skipped) {
          skipped = 1;
          return std::size_t{0};
        });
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
