#include "core/korean/ks_to_iso.h"

#include <algorithm>
#include <memory>

#include "core/korean/iso_designator.h"
#include "core/korean/iso_shifts.h"

namespace tavelnor {

namespace {

constexpr std::size_t BlockSize = 4096;
// The most a block can give: two bytes for each byte; the designator line before the first
// and the closing SI after the last fit in the same room.
constexpr std::size_t BlockRoom = 2 * BlockSize + IsoDesignator.size() + CrLf.size() + 1;

// Encodes the text a block at a time into `buffer`, which has room for `room` bytes (at least
// BlockRoom), and gives what it holds to `flush` whenever the next block might not fit, and at
// the end.
template <typename Flush>
void EncodeThrough(TextView text, char* buffer, std::size_t room, Flush flush) {
  std::size_t held = IsoDesignator.copy(buffer, IsoDesignator.size());
  held += CrLf.copy(buffer + held, CrLf.size());
  bool shifted = false;
  for (std::size_t start = 0; start < text.size(); start += BlockSize) {
    if (room - held < BlockRoom) {
      flush(TextView(buffer, held));
      held = 0;
    }
    held += iso_shifts::EncodeShifts(text.substr(start, BlockSize), shifted, buffer + held);
  }
  if (shifted) buffer[held++] = ShiftIn;
  flush(TextView(buffer, held));
}

}  // namespace

Text ConvertKsToIso(TextView text) {
  // Reserved once at the most the text can give: only the pages written are touched.
  Text result;
  result.reserve(IsoDesignator.size() + CrLf.size() + 2 * text.size() + 1);
  char encoded[BlockRoom];
  EncodeThrough(text, encoded, sizeof encoded, [&](TextView block) { result.append(block); });
  return result;
}

void ConvertKsToIso(TextView text, const TextSink& write) {
  // Encoded straight into the piece, which is given to `write` once it holds about a megabyte.
  constexpr std::size_t PieceSize = std::size_t{1} << 20;
  const std::size_t room = std::min(PieceSize, 2 * text.size()) + BlockRoom;
  const auto piece = std::make_unique_for_overwrite<char[]>(room);
  EncodeThrough(text, piece.get(), room, [&](TextView full) { write(full); });
}

}  // namespace tavelnor
