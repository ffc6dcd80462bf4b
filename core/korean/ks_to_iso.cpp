#include "core/korean/ks_to_iso.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/korean/iso_designator.h"
#include "core/korean/iso_shifts.h"

namespace tavelnor {

namespace {

constexpr std::size_t BlockSize = 4096;
// The most a block can give: two bytes for each byte; the designator line before the first
// and the closing SI after the last fit in the same room.
constexpr std::size_t BlockRoom = 2 * BlockSize + IsoDesignator.size() + CrLf.size() + 1;

constexpr std::size_t PieceSize = std::size_t{1} << 20;

}  // namespace

// Encoded straight into the piece, a block at a time, which is given to `write` whenever the
// next block might not fit, and at the end.
KsToIsoEncoder::KsToIsoEncoder(TextSink write, std::size_t ksSize)
    : write_(std::move(write)),
      room_(std::min(PieceSize, 2 * ksSize) + BlockRoom),
      piece_(std::make_unique_for_overwrite<char[]>(room_)) {
  held_ = IsoDesignator.copy(piece_.get(), IsoDesignator.size());
  held_ += CrLf.copy(piece_.get() + held_, CrLf.size());
}

void KsToIsoEncoder::Take(TextView ks) {
  for (std::size_t start = 0; start < ks.size(); start += BlockSize) {
    if (room_ - held_ < BlockRoom) {
      write_(TextView(piece_.get(), held_));
      held_ = 0;
    }
    held_ += iso_shifts::EncodeShifts(ks.substr(start, BlockSize), shifted_, piece_.get() + held_);
  }
}

void KsToIsoEncoder::Finish() {
  if (shifted_) piece_[held_++] = ShiftIn;
  write_(TextView(piece_.get(), held_));
}

Text ConvertKsToIso(TextView text) {
  // Reserved once at the most the text can give: only the pages written are touched.
  Text result;
  result.reserve(IsoDesignator.size() + CrLf.size() + 2 * text.size() + 1);
  ConvertKsToIso(text, [&](TextView piece) { result.append(piece); });
  return result;
}

void ConvertKsToIso(TextView text, const TextSink& write) {
  KsToIsoEncoder encoder(write, text.size());
  encoder.Take(text);
  encoder.Finish();
}

}  // namespace tavelnor
