#include "core/gateway/remove_line_breaks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/text/byte_vectors.h"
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
// An LF joined onto the `kept` bytes of output at `out`: it takes away the CR before it, or
// stays.
[[gnu::always_inline]] inline void JoinLineFeed(char* out, std::size_t& kept,
                                                std::size_t& crsBefore) {
  if (kept > 0 && out[kept - 1] == '\r') {
    --kept;
  } else if (kept == 0 && crsBefore > 0) {
    --crsBefore;
  } else {
    out[kept++] = '\n';
  }
}

std::size_t JoinLines(TextView text, std::size_t start, std::size_t end, char* out,
                      std::size_t kept, std::size_t& crsBefore) {
  const char* const bytes = text.data();
  for (std::size_t index = start; index < end;) {
    const void* found = std::memchr(bytes + index, '\n', end - index);
    const std::size_t lineFeed = found == nullptr ? end : static_cast<const char*>(found) - bytes;
    if (out + kept != bytes + index) std::memmove(out + kept, bytes + index, lineFeed - index);
    kept += lineFeed - index;
    if (lineFeed == end) break;
    JoinLineFeed(out, kept, crsBefore);
    index = lineFeed + 1;
  }
  return kept;
}

// Room past the output that JoinLinesApart may store into.
constexpr std::size_t StoredPast = 64;

#if defined(__SSE2__)
// JoinLines into output apart from the text, with StoredPast bytes of room after what it
// joins, 64 bytes at a time: mail lines are short, and a search and a copy for each would cost
// more than the bytes. A block without LF is copied whole; in one with LFs, each run before an
// LF is copied as 64 bytes from its start, and the output grows by the run's length only.
std::size_t JoinLinesApart(TextView text, std::size_t start, std::size_t end, char* out,
                           std::size_t kept, std::size_t& crsBefore) {
  using byte_vectors::Bytes16;
  constexpr std::size_t Block = 64;
  const char* const bytes = text.data();
  const auto copyBlock = [](char* to, const char* from) {
    Bytes16 parts[Block / sizeof(Bytes16)];
    for (std::size_t part = 0; part < Block / sizeof(Bytes16); ++part) {
      byte_vectors::Load(parts[part], from + part * sizeof(Bytes16));
    }
    for (std::size_t part = 0; part < Block / sizeof(Bytes16); ++part) {
      byte_vectors::Store(to + part * sizeof(Bytes16), parts[part]);
    }
  };
  std::size_t index = start;
  // A run's copy reads up to a block past the block it starts in.
  for (; index + 2 * Block <= end; index += Block) {
    std::uint64_t lineFeeds = 0;
    for (std::size_t part = 0; part < Block / sizeof(Bytes16); ++part) {
      Bytes16 bytesOfPart;
      byte_vectors::Load(bytesOfPart, bytes + index + part * sizeof(Bytes16));
      lineFeeds |= byte_vectors::Sse2::BitsOf((Bytes16)(bytesOfPart == '\n'))
                   << (part * sizeof(Bytes16));
    }
    std::size_t runStart = index;
    for (; lineFeeds != 0; lineFeeds &= lineFeeds - 1) {
      const std::size_t lineFeed = index + static_cast<std::size_t>(std::countr_zero(lineFeeds));
      copyBlock(out + kept, bytes + runStart);
      kept += lineFeed - runStart;
      JoinLineFeed(out, kept, crsBefore);
      runStart = lineFeed + 1;
    }
    copyBlock(out + kept, bytes + runStart);
    kept += index + Block - runStart;
  }
  return JoinLines(text, index, end, out, kept, crsBefore);
}
#else
std::size_t JoinLinesApart(TextView text, std::size_t start, std::size_t end, char* out,
                           std::size_t kept, std::size_t& crsBefore) {
  return JoinLines(text, start, end, out, kept, crsBefore);
}
#endif

}  // namespace

Text RemoveLineBreaks(TextView text) {
  // Never longer than the text, and made a block at a time.
  GrowingText out(text.size());
  for (std::size_t start = 0; start < text.size(); start += GrowingTextBlock) {
    const std::size_t end = std::min(text.size(), start + GrowingTextBlock);
    out.Room(end - start + StoredPast);
    std::size_t none = 0;
    out.SetSize(JoinLinesApart(text, start, end, out.data(), out.size(), none));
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
  if (capacity_ < piece.size() + StoredPast) {
    capacity_ = piece.size() + StoredPast;
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
  }
  // The waiting CRs stand before the piece's result, and can be written only once a byte that
  // is no CR follows them.
  const std::size_t kept =
      JoinLinesApart(piece, 0, piece.size(), buffer_.get(), 0, waitingCrs_);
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
