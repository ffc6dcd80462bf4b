#include "core/iso_to_ks.h"

#include <cstring>

#include "core/iso_designator.h"
#include "core/shift_groups.h"

namespace tavelnor {

namespace {

// Decodes consecutive pieces of one text, the shift state running on from piece to piece, and
// gives each decoded block to `take`, which may stop the decoding.
class SectionDecoder {
 public:
  explicit SectionDecoder(const std::function<bool(TextView)>& take) : take_(take) {}

  // False once `take` stopped the decoding.
  bool Decode(TextView text);

 private:
  const std::function<bool(TextView)>& take_;
  bool shifted_ = false;
};

bool SectionDecoder::Decode(TextView text) {
  // Setting the high bit of the graphic bytes inside a section decodes every byte of a group;
  // SO outside a section and SI inside one end the state, and are dropped. A block of the text
  // is decoded into a buffer with room for all its bytes and a group past them.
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
    if (!take_(TextView(decoded, length))) return false;
  }
  return true;
}

}  // namespace

void DecodeIsoToKs(TextView text, const std::function<bool(TextView block)>& take) {
  // Decoding the text on both sides of the designator is decoding the stripped text, without
  // copying it first.
  const AroundIsoDesignator around = SplitAtIsoDesignator(text);
  SectionDecoder decoder(take);
  if (decoder.Decode(around.before)) decoder.Decode(around.after);
}

Text ConvertIsoToKs(Text text) {
  // Each block is copied over the bytes it came from, which are read by then: the result never
  // runs ahead of the bytes still to decode.
  std::size_t size = 0;
  DecodeIsoToKs(text, [&](TextView block) {
    std::memmove(text.data() + size, block.data(), block.size());
    size += block.size();
    return true;
  });
  text.resize(size);
  return text;
}

}  // namespace tavelnor
