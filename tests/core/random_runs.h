#pragma once
// Random texts made of runs of bytes of one kind each, from one byte to a few thousand long, so
// that converters which handle a run at a time meet runs that end anywhere: inside and at the
// edges of the words and blocks they step by, and at the very end of the text.
#include <cstddef>
#include <initializer_list>
#include <random>
#include <vector>

#include "core/text/text.h"

namespace tavelnor {

// One kind of run: bytes from `first` to `last`, in groups of `group` bytes (2 for pairs).
struct ByteRun {
  unsigned first;
  unsigned last;
  std::size_t group = 1;
};

inline Text RandomRuns(std::mt19937& random, std::size_t maxLength,
                       std::initializer_list<ByteRun> kinds) {
  const std::vector<ByteRun> runs(kinds);
  std::uniform_int_distribution<std::size_t> pickKind(0, runs.size() - 1);
  std::uniform_int_distribution<int> lengthBits(0, 12);
  const std::size_t length = std::uniform_int_distribution<std::size_t>(0, maxLength)(random);
  Text text;
  while (text.size() < length) {
    const ByteRun& run = runs[pickKind(random)];
    std::uniform_int_distribution<unsigned> byte(run.first, run.last);
    const std::size_t groups = 1 + random() % (std::size_t{1} << lengthBits(random));
    for (std::size_t n = groups * run.group; n > 0 && text.size() < length; --n) {
      text.push_back(static_cast<char>(byte(random)));
    }
  }
  return text;
}

}  // namespace tavelnor
