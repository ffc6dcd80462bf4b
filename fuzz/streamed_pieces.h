#pragma once
// What the fuzzers of the streaming KS Code <-> Shift-KS forms check: that the pieces fail where
// the in-place form fails, and otherwise join to its text and end on character boundaries.
#include <optional>
#include <vector>

#include "core/korean/ks_to_shift_ks.h"
#include "core/korean/shift_ks_to_ks.h"
#include "core/text/text.h"
#include "fuzz/fuzz_check.h"

namespace tavelnor::fuzz {

struct Pieces {
  std::vector<Text> pieces;
  Text joined;
};

template <typename Convert>
std::optional<Pieces> PiecesUnlessError(TextView text, Convert convert) {
  return ResultUnlessError(ErrInvalidArgument, [&] {
    Pieces result;
    convert(text, [&](TextView piece) {
      result.pieces.emplace_back(piece);
      result.joined.append(piece);
    });
    return result;
  });
}

// Whether each piece ends where a character of `text` ends, a starter and the byte after it
// being one character. The text up to `from` is characters of `characterSize` bytes each.
inline bool EndOnCharacters(const Pieces& result, TextView text, bool (*isStarter)(unsigned),
                            std::size_t from, std::size_t characterSize) {
  std::vector<bool> ends(text.size() + 1 - from, false);
  for (std::size_t i = from; i < text.size(); i += isStarter(ByteAt(text, i)) ? 2 : 1) {
    ends[i - from] = true;
  }
  ends[text.size() - from] = true;
  std::size_t end = 0;
  for (const Text& piece : result.pieces) {
    end += piece.size();
    const bool onCharacter = end < from ? end % characterSize == 0
                                        : end <= text.size() && ends[end - from];
    if (!onCharacter) return false;
  }
  return true;
}

// One direction: its streaming and in-place forms, and the bytes that start its pairs.
struct Direction {
  void (*streamed)(TextView text, const TextSink& write);
  Text (*inPlace)(Text text);
  bool (*isStarter)(unsigned byte);
};

inline const Direction KsToShiftKs{
    [](TextView text, const TextSink& write) { ConvertKsToShiftKs(text, write); },
    [](Text text) { return ConvertKsToShiftKs(std::move(text)); },
    [](unsigned byte) { return byte >= 0xA1 && byte <= 0xFE; }};

inline const Direction ShiftKsToKs{
    [](TextView text, const TextSink& write) { ConvertShiftKsToKs(text, write); },
    [](Text text) { return ConvertShiftKsToKs(std::move(text)); },
    [](unsigned byte) { return byte >= 0x80; }};

// The streaming form of `direction` against its in-place form on `text`, whose first `from`
// bytes are characters of `characterSize` bytes each; the in-place result, none where it fails.
inline std::optional<Text> CheckPieces(const Direction& direction, TextView text,
                                       std::size_t from = 0, std::size_t characterSize = 1) {
  const std::optional<Text> whole =
      ResultUnlessError(ErrInvalidArgument, [&] { return direction.inPlace(Text(text)); });
  const std::optional<Pieces> pieces = PiecesUnlessError(text, direction.streamed);
  Check(pieces.has_value() == whole.has_value(), "the pieces fail where the whole fails");
  if (!pieces) return whole;
  Check(pieces->joined == *whole, "the pieces join to the whole");
  Check(EndOnCharacters(*pieces, text, direction.isStarter, from, characterSize),
        "the pieces end on characters");
  return whole;
}

}  // namespace tavelnor::fuzz
