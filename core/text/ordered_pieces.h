#pragma once
// A long text converted a piece at a time on several threads, the results given on in the
// text's order as they are ready: the whole result is never held, and at most a few pieces'
// results wait to be given at a time.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/text/text.h"

namespace tavelnor {

// What the conversion of one piece made: its size (its bytes are at the start of the room it
// was given) and a count that the pieces add up.
struct MadePiece {
  std::size_t size = 0;
  std::size_t count = 0;
};

// Converts one piece into `room`; none when the piece does not convert. Runs on any thread,
// beside the others.
using PieceConversion = std::function<std::optional<MadePiece>(TextView piece, char* room)>;

// Converts `pieces` on up to `threads` threads (those the system gives; on the calling thread
// when it gives none), each into a room of `roomSize` bytes, and gives what each made to
// `write`, in their order, on the calling thread. Gives the sum of the
// counts, or none at the first piece that does not convert: the pieces before it have been
// given. An error that `write` throws reaches the caller once the threads have stopped.
std::optional<std::size_t> ConvertPiecesInOrder(const std::vector<TextView>& pieces,
                                                std::size_t roomSize, unsigned threads,
                                                const PieceConversion& convert,
                                                const TextSink& write);

}  // namespace tavelnor
