/*
 * Checks a converter that makes pieces on several threads but hands them to one writer in the
 * order of the text. The tests convert the texts of the numbers 0 to 59, so the order and the
 * place of a stop can be read from what the writer received. They cover the summed count, a piece
 * that does not convert, exceptions from either callback, and how far the conversions may run
 * ahead of the writer.
 */
#include "core/text/ordered_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavelnor {
namespace {

// Pieces "0", "1", ... "59", each made into itself upper-cased (no change for digits) and
// counted as its length.
std::vector<std::string> Numbers() {
  std::vector<std::string> numbers;
  for (int n = 0; n < 60; ++n) numbers.push_back(std::to_string(n));
  return numbers;
}

// The views point into the strings of `texts`, which must therefore outlive them; each test keeps
// its numbers in a local for this.
std::vector<TextView> Views(const std::vector<std::string>& texts) {
  return std::vector<TextView>(texts.begin(), texts.end());
}

// Writes at most two bytes here, as the longest piece is a two-digit number; the calls pass 2 for
// that size.
std::optional<MadePiece> Copy(TextView piece, char* room) {
  std::memcpy(room, piece.data(), piece.size());
  return MadePiece{.size = piece.size(), .count = piece.size()};
}

TEST(ConvertPiecesInOrder, GivesEachPieceInTheTextsOrderAndAddsTheCounts) {
  const std::vector<std::string> numbers = Numbers();
  // One thread has no help, and 100 are more than the 60 pieces.
  for (const unsigned threads : {1u, 2u, 5u, 100u}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    std::vector<std::string> given;
    const std::optional<std::size_t> count = ConvertPiecesInOrder(
        Views(numbers), 2, threads, Copy, [&](TextView made) { given.emplace_back(made); });
    EXPECT_EQ(given, numbers);
    // Ten numbers of one digit and fifty of two make 110.
    std::size_t digits = 0;
    for (const std::string& number : numbers) digits += number.size();
    EXPECT_EQ(count, digits);
  }
  // Without pieces the writer is not called, and the count is 0 rather than empty, which would
  // mean a failure.
  EXPECT_EQ(ConvertPiecesInOrder({}, 2, 4, Copy, [](TextView) { FAIL(); }), 0u);
}

TEST(ConvertPiecesInOrder, StopsAtThePieceThatDoesNotConvert) {
  const std::vector<std::string> numbers = Numbers();
  std::vector<std::string> given;
  const std::optional<std::size_t> count = ConvertPiecesInOrder(
      Views(numbers), 2, 4,
      [](TextView piece, char* room) -> std::optional<MadePiece> {
        // Two pieces fail, so a failure at 40 must not hide the earlier one: exactly 0 to 16 reach
        // the writer, whichever thread finishes first.
        if (piece == "17" || piece == "40") return std::nullopt;
        return Copy(piece, room);
      },
      [&](TextView made) { given.emplace_back(made); });
  EXPECT_FALSE(count);
  EXPECT_EQ(given, std::vector<std::string>(numbers.begin(), numbers.begin() + 17));
}

TEST(ConvertPiecesInOrder, AnErrorOfTheWriterOrOfAConversionReachesTheCaller) {
  const std::vector<std::string> numbers = Numbers();
  std::size_t writes = 0;
  EXPECT_THROW(ConvertPiecesInOrder(Views(numbers), 2, 4, Copy,
                                    [&](TextView made) {
                                      ++writes;
                                      if (made == "5") throw std::runtime_error("disk full");
                                    }),
               std::runtime_error);
  // Pieces 0 to 5 make six calls, the throwing one included; the writer is not called again after
  // its exception.
  EXPECT_EQ(writes, 6u);
  std::vector<std::string> given;
  EXPECT_THROW(ConvertPiecesInOrder(
                   Views(numbers), 2, 4,
                   [](TextView piece, char* room) -> std::optional<MadePiece> {
                     if (piece == "9") throw std::bad_alloc();
                     return Copy(piece, room);
                   },
                   [&](TextView made) { given.emplace_back(made); }),
               std::bad_alloc);
  // The pieces before the failing one are still written before the exception reaches the caller.
  EXPECT_EQ(given, std::vector<std::string>(numbers.begin(), numbers.begin() + 9));
}

// The threads never run far ahead of the writer: no more pieces are made and unwritten than
// there are rooms, two for each thread.
TEST(ConvertPiecesInOrder, HoldsAtMostTwoPiecesAThread) {
  const std::vector<std::string> numbers = Numbers();
  // Conversions on several threads raise this counter, so it is atomic. The other two are touched
  // by the writer alone and rely on its calls never overlapping.
  std::atomic<std::size_t> made{0};
  std::size_t written = 0;
  std::size_t mostAhead = 0;
  ConvertPiecesInOrder(
      Views(numbers), 2, 3,
      [&](TextView piece, char* room) {
        ++made;
        return Copy(piece, room);
      },
      [&](TextView) {
        // Counting the current piece as written first leaves only the pieces still waiting or
        // being made in the difference.
        ++written;
        mostAhead = std::max(mostAhead, made.load() - written);
      });
  EXPECT_LE(mostAhead, 6u);
}

}  // namespace
}  // namespace tavelnor
