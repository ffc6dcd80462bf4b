#include "core/gateway/remove_line_breaks.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/text/growing_text.h"

namespace tavelnor {
namespace {

// Removing CR LF pairs one at a time, each search from the beginning, ends in the same text as
// reading the input once and dropping a CR from the end of the output whenever an LF follows
// it: a pair that a removal forms is a CR left at the end of the output meeting the next LF.
// Joins bytes [start, end) of `text` onto the `kept` bytes of output at `out`, which may be the
// text's own first byte (the output never runs ahead of the input), and gives the new count of
// output bytes. The bytes up to each LF are moved as one run. `crsBefore` CRs of output stand
// before `out`, already given out of sight: an LF meeting them, with no output at `out`, takes
// one away.
std::size_t JoinLines(TextView text, std::size_t start, std::size_t end, char* out,
                      std::size_t kept, std::size_t& crsBefore) {
  const char* const bytes = text.data();
  for (std::size_t index = start; index < end;) {
    const void* found = std::memchr(bytes + index, '\n', end - index);
    const std::size_t lineFeed = found == nullptr ? end : static_cast<const char*>(found) - bytes;
    if (out + kept != bytes + index) std::memmove(out + kept, bytes + index, lineFeed - index);
    kept += lineFeed - index;
    if (lineFeed == end) break;
    if (kept > 0 && out[kept - 1] == '\r') {
      --kept;
    } else if (kept == 0 && crsBefore > 0) {
      --crsBefore;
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
    std::size_t none = 0;
    out.SetSize(JoinLines(text, start, end, out.data(), out.size(), none));
  }
  return out.Take();
}

Text RemoveLineBreaks(Text&& text) {
  std::size_t none = 0;
  text.resize(JoinLines(text, 0, text.size(), text.data(), 0, none));
  return std::move(text);
}

void LineBreakRemover::WriteCrs(std::size_t count) {
  static const Text crs(4096, '\r');
  while (count > 0) {
    const std::size_t some = std::min(count, crs.size());
    write_(TextView(crs).substr(0, some));
    count -= some;
  }
}

void LineBreakRemover::Take(TextView piece) {
  if (piece.empty()) return;
  if (capacity_ < piece.size()) {
    capacity_ = piece.size();
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
  }
  // The waiting CRs stand before the piece's result, and can be written only once a byte that
  // is no CR follows them.
  const std::size_t kept = JoinLines(piece, 0, piece.size(), buffer_.get(), 0, waitingCrs_);
  std::size_t crs = 0;
  while (crs < kept && buffer_[kept - 1 - crs] == '\r') ++crs;
  if (crs == kept) {
    waitingCrs_ += crs;
    return;
  }
  WriteCrs(waitingCrs_);
  write_(TextView(buffer_.get(), kept - crs));
  waitingCrs_ = crs;
}

void LineBreakRemover::Finish() {
  WriteCrs(waitingCrs_);
  waitingCrs_ = 0;
}

}  // namespace tavelnor
