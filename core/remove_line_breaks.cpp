#include "core/remove_line_breaks.h"

#include <cstring>

namespace tavelnor {

// Removing CR LF pairs one at a time, each search from the beginning, ends in the same text as
// reading the input once and dropping a CR from the end of the output whenever an LF follows
// it: a pair that a removal forms is a CR left at the end of the output meeting the next LF.
// The output never runs ahead of the input, so it is written over the text itself; the bytes
// up to each LF are moved as one run.
Text RemoveLineBreaks(Text text) {
  char* const bytes = text.data();
  const std::size_t size = text.size();
  std::size_t kept = 0;
  for (std::size_t index = 0; index < size;) {
    const void* found = std::memchr(bytes + index, '\n', size - index);
    const std::size_t lineFeed = found == nullptr ? size : static_cast<const char*>(found) - bytes;
    if (kept != index) std::memmove(bytes + kept, bytes + index, lineFeed - index);
    kept += lineFeed - index;
    if (lineFeed == size) break;
    if (kept > 0 && bytes[kept - 1] == '\r') {
      --kept;
    } else {
      bytes[kept++] = '\n';
    }
    index = lineFeed + 1;
  }
  text.resize(kept);
  return text;
}

}  // namespace tavelnor
