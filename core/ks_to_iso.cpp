#include "core/ks_to_iso.h"

#include <algorithm>

#include "core/iso_designator.h"
#include "core/shift_groups.h"

namespace tavelnor {

namespace {

// Encodes the text a block at a time and gives each block to emit(bytes, count).
template <typename Emit>
void EncodeBlocks(TextView text, Emit emit) {
  // Clearing the high bits encodes every byte of either state; a Korean byte ends the state
  // outside a section, any other byte inside one, and there the shift is written. A block of
  // the text is encoded into a buffer with room for the most it can give (two bytes for each
  // byte, and a group past them).
  using namespace shift_groups;
  constexpr std::size_t BlockSize = 4096;
  char encoded[2 * BlockSize + GroupSize];
  emit(IsoDesignator.data(), IsoDesignator.size());
  emit(CrLf.data(), CrLf.size());
  bool shifted = false;
  for (std::size_t start = 0; start < text.size(); start += BlockSize) {
    const std::size_t length = ConvertGroups(
        text.substr(start, BlockSize), shifted, encoded,
        [](Group group, bool inSection) {
          const unsigned korean = HighBits(group);
          return Converted{WithoutHighBits(group), inSection ? ~korean & AllBytes : korean};
        },
        [](char* out, bool inSection, std::size_t&) {
          *out = inSection ? ShiftIn : ShiftOut;
          return std::size_t{1};
        });
    emit(encoded, length);
  }
  if (shifted) emit(&ShiftIn, 1);
}

}  // namespace

Text ConvertKsToIso(TextView text) {
  // Reserved once at the most the text can give: only the pages written are touched.
  Text result;
  result.reserve(IsoDesignator.size() + CrLf.size() + 2 * text.size() + 1);
  EncodeBlocks(text, [&](const char* bytes, std::size_t count) { result.append(bytes, count); });
  return result;
}

void ConvertKsToIso(TextView text, const TextSink& write) {
  constexpr std::size_t PieceSize = std::size_t{1} << 20;
  Text piece;
  piece.reserve(2 * PieceSize);
  EncodeBlocks(text, [&](const char* bytes, std::size_t count) {
    piece.append(bytes, count);
    if (piece.size() >= PieceSize) {
      write(piece);
      piece.clear();
    }
  });
  if (!piece.empty()) write(piece);
}

}  // namespace tavelnor
