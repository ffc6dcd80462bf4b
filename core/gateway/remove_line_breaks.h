#pragma once
#include <cstddef>
#include <memory>

#include "core/text/text.h"

namespace tavelnor {

// Removes every CR LF pair, also the pairs that a removal forms, into a new text. Linear time;
// never fails.
Text RemoveLineBreaks(TextView text);

// The same in the text's own bytes.
Text RemoveLineBreaks(Text&& text);

// The same removal over a text given in consecutive pieces, each written as it is joined, from
// one buffer the size of the largest piece: the CRs that end a piece's result wait for what
// follows, as each LF after them takes one away.
class LineBreakRemover {
 public:
  explicit LineBreakRemover(const TextSink& write) : write_(write) {}

  void Take(TextView piece);
  // Writes the CRs still waiting, once every piece was taken.
  void Finish();

 private:
  void WriteCrs(std::size_t count);

  const TextSink& write_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t waitingCrs_ = 0;
};

}  // namespace tavelnor
