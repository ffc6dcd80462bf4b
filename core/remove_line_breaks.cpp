#include "core/remove_line_breaks.h"

namespace tavelnor {

// Removing CR LF pairs one at a time, each search from the beginning, ends in the same text as
// reading the input once and dropping a CR from the end of the output whenever an LF follows
// it: a pair that a removal forms is a CR left at the end of the output meeting the next LF.
Text RemoveLineBreaks(TextView text) {
  Text out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\n' && !out.empty() && out.back() == '\r') {
      out.pop_back();
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace tavelnor
