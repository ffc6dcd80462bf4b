#pragma once
// A double-byte character of Japanese text that the Shift-JIS table has no pair for and that no
// Korean code holds, and the error that names it where the text goes on out of Shift-KS.
#include <cstddef>

#include "core/messages/error_kinds.h"
#include "core/messages/filter_messages.h"
#include "core/text/text.h"

namespace tavelnor {

struct LeftOverPair {
  unsigned code;       // first byte * 256 + second byte
  std::size_t line;    // counted from 1, each line feed ending one
  std::size_t column;  // the number of its character in its line, from 1
};

// The message that names the pair, its bytes in hex, and its line and column (lines joined by
// CrLf), shown by the editor and printed by the filter.
Text LeftOverPairMessage(const LeftOverPair& pair,
                         MessageLanguage language = MessageLanguage::Japanese);

// ErrInvalidArgument, as the conversion out of Shift-KS would fail with, told by the pair.
class LeftOverPairError : public TavelnorError {
 public:
  explicit LeftOverPairError(const LeftOverPair& pair);
  const LeftOverPair& pair() const noexcept { return pair_; }

 private:
  LeftOverPair pair_;
};

}  // namespace tavelnor
