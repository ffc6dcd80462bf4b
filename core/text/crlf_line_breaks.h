#pragma once
#include "core/text/text.h"

namespace tavelnor {

// The text with a CR before every LF that has none: the road's line break, where programs here
// end lines with LF alone.
Text WithCrLfLineBreaks(Text text);

// The text with every CR LF made LF, in its own bytes.
Text WithLfLineBreaks(Text text);

}  // namespace tavelnor

namespace tavelnor {

// Passes pieces of text on to `write` with every CR LF made LF, a pair split between two
// pieces too.
class LfLineBreakWriter {
 public:
  explicit LfLineBreakWriter(const TextSink& write) : write_(write) {}

  void Write(TextView piece);
  // Passes on a CR that ended the last piece.
  void Finish();

 private:
  const TextSink& write_;
  bool pendingCr_ = false;
  Text buffer_;
};

}  // namespace tavelnor
