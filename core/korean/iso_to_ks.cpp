#include "core/korean/iso_to_ks.h"

#include <algorithm>
#include <memory>

#include "core/korean/iso_designator.h"
#include "core/korean/iso_shifts.h"

namespace tavelnor {

void DecodeIsoToKs(TextView text, const std::function<bool(TextView block)>& take) {
  // Decoding the text on both sides of the designator is decoding the stripped text, without
  // copying it first. The blocks start small, so that a reader who stops early has had little
  // decoded for nothing, and double up to a megabyte, so that a reader who writes them has few
  // writes to make.
  constexpr std::size_t FirstBlockSize = 4096;
  constexpr std::size_t LastBlockSize = std::size_t{1} << 20;
  const AroundIsoDesignator around = SplitAtIsoDesignator(text);
  const auto decoded = std::make_unique_for_overwrite<char[]>(std::min(text.size(), LastBlockSize));
  std::size_t blockSize = FirstBlockSize;
  bool shifted = false;
  for (const TextView part : {around.before, around.after}) {
    for (std::size_t start = 0; start < part.size();) {
      const TextView block = part.substr(start, blockSize);
      start += block.size();
      blockSize = std::min(2 * blockSize, LastBlockSize);
      const std::size_t length = iso_shifts::DecodeShifts(block, shifted, decoded.get());
      if (!take(TextView(decoded.get(), length))) return;
    }
  }
}

Text ConvertIsoToKs(Text text) {
  // Decoded in the text's own bytes: the result never runs ahead of the bytes still to decode,
  // and the part after the designator moves up over it as it is decoded.
  const AroundIsoDesignator around = SplitAtIsoDesignator(text);
  bool shifted = false;
  std::size_t size = iso_shifts::DecodeShifts(around.before, shifted, text.data());
  size += iso_shifts::DecodeShifts(around.after, shifted, text.data() + size);
  text.resize(size);
  return text;
}

Text ConvertIsoToKs(TextView text) {
  Text ks;
  ks.reserve(text.size());
  DecodeIsoToKs(text, [&](TextView block) {
    ks.append(block);
    return true;
  });
  return ks;
}

}  // namespace tavelnor
