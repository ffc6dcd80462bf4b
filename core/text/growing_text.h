#pragma once
// A text that a converter writes through a pointer as it goes, for results that are made from
// another text rather than in its bytes. The string is sized ahead of the writing a step at a
// time: a result of hundreds of megabytes then touches only the pages it fills, each one while
// it is still in the cache, and is never copied as it grows within what was reserved.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/text/text.h"

namespace tavelnor {

class GrowingText {
 public:
  // `expected`: what the whole text most likely comes to; reserved, not touched.
  explicit GrowingText(std::size_t expected) { text_.reserve(expected); }

  // Where the next `count` bytes go. Valid until the next call, as is data().
  char* Room(std::size_t count) {
    if (size_ + count > text_.size()) {
      const std::size_t stepped = std::min(text_.size() + Step, text_.capacity());
      text_.resize(std::max(size_ + count, stepped));
    }
    return text_.data() + size_;
  }

  // The next `count` bytes of the room now belong to the text.
  void Grow(std::size_t count) { size_ += count; }
  // The text is its first `size` bytes, which the room covered.
  void SetSize(std::size_t size) { size_ = size; }

  std::size_t size() const { return size_; }
  char* data() { return text_.data(); }
  TextView view() const { return TextView(text_.data(), size_); }

  Text Take() {
    text_.resize(size_);
    return std::move(text_);
  }

 private:
  static constexpr std::size_t Step = std::size_t{64} << 10;

  Text text_;
  std::size_t size_ = 0;
};

// How much of a text a converter takes at a time to write a new one: each block but the last is
// this long, a multiple of 64 bytes, and the room for its output is made before it.
inline constexpr std::size_t GrowingTextBlock = std::size_t{16} << 10;

// A text as long as `size`, written a block at a time, in order: write(start, end, out) writes
// bytes [start, end) of it at `out`, and returns false to give up, which gives nothing.
template <typename Write>
std::optional<Text> WriteSameLength(std::size_t size, Write write) {
  GrowingText out(size);
  for (std::size_t start = 0; start < size; start += GrowingTextBlock) {
    const std::size_t end = std::min(size, start + GrowingTextBlock);
    if (!write(start, end, out.Room(end - start))) return std::nullopt;
    out.Grow(end - start);
  }
  return out.Take();
}

// How much of a text a converter takes at a time where it gives its result in pieces, each made
// in one reused buffer and given on before the next: a multiple of 64 bytes, small enough that
// the buffer stays in the cache.
inline constexpr std::size_t TextPieceBlock = std::size_t{128} << 10;

// Takes the next piece of a text made in pieces; false to have no more made.
using PieceTaker = std::function<bool(TextView piece)>;

// The same text as WriteSameLength's, given to take(piece) a block at a time from one reused
// buffer, until take asks for no more; false when write gave up, after the pieces before.
template <typename Write>
bool WriteSameLengthPieces(std::size_t size, Write write, const PieceTaker& take) {
  const auto buffer = std::make_unique_for_overwrite<char[]>(std::min(size, TextPieceBlock));
  for (std::size_t start = 0; start < size; start += TextPieceBlock) {
    const std::size_t end = std::min(size, start + TextPieceBlock);
    if (!write(start, end, buffer.get())) return false;
    if (!take(TextView(buffer.get(), end - start))) break;
  }
  return true;
}

}  // namespace tavelnor
