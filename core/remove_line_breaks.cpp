#include "core/remove_line_breaks.h"

#include <cstring>
#include <utility>

#include "core/growing_text.h"

namespace tavelnor {
namespace {

// Removing CR LF pairs one at a time, each search from the beginning, ends in the same text as
// reading the input once and dropping a CR from the end of the output whenever an LF follows
// it: a pair that a removal forms is a CR left at the end of the output meeting the next LF.
// Joins bytes [start, end) of `text` onto the `kept` bytes of output at `out`, which may be the
// text's own first byte (the output never runs ahead of the input), and gives the new count of
// output bytes. The bytes up to each LF are moved as one run.
std::size_t JoinLines(TextView text, std::size_t start, std::size_t end, char* out,
                      std::size_t kept) {
  const char* const bytes = text.data();
  for (std::size_t index = start; index < end;) {
    const void* found = std::memchr(bytes + index, '\n', end - index);
    const std::size_t lineFeed = found == nullptr ? end : static_cast<const char*>(found) - bytes;
    if (out + kept != bytes + index) std::memmove(out + kept, bytes + index, lineFeed - index);
    kept += lineFeed - index;
    if (lineFeed == end) break;
    if (kept > 0 && out[kept - 1] == '\r') {
      --kept;
    } else {
      out[kept++] = '\n';
    }
    index = lineFeed + 1;
  }
  return kept;
}

}  // namespace

Text RemoveLineBreaks(TextView text) {
  // Never longer than the text, and made a block at a time.
  GrowingText out(text.size());
  for (std::size_t start = 0; start < text.size(); start += GrowingTextBlock) {
    const std::size_t end = std::min(text.size(), start + GrowingTextBlock);
    out.Room(end - start);
    out.SetSize(JoinLines(text, start, end, out.data(), out.size()));
  }
  return out.Take();
}

Text RemoveLineBreaks(Text&& text) {
  text.resize(JoinLines(text, 0, text.size(), text.data(), 0));
  return std::move(text);
}

}  // namespace tavelnor
