/*
 * Converts line breaks between CR LF and LF, for whole texts and for text arriving in pieces. A
 * whole text that needs no change is returned as it came. Between pieces, a CR at the end of one
 * is held back until the next piece or Finish settles whether an LF follows.
 */
#include "core/text/crlf_line_breaks.h"

#include <cstring>

namespace tavelnor {

Text WithCrLfLineBreaks(Text text) {
  std::size_t lineFeed = text.find('\n');
  while (lineFeed != Text::npos && lineFeed > 0 && text[lineFeed - 1] == '\r') {
    lineFeed = text.find('\n', lineFeed + 1);
  }
  if (lineFeed == Text::npos) return text;
  Text result;
  result.reserve(text.size() + text.size() / 16);
  std::size_t copied = 0;
  for (; lineFeed != Text::npos; lineFeed = text.find('\n', lineFeed + 1)) {
    result.append(text, copied, lineFeed - copied);
    if (lineFeed == 0 || text[lineFeed - 1] != '\r') result.push_back('\r');
    // The LF itself goes out with the next stretch, after any CR just added.
    copied = lineFeed;
  }
  result.append(text, copied);
  return result;
}

Text WithLfLineBreaks(Text text) {
  std::size_t kept = text.find(CrLf);
  if (kept == Text::npos) return text;
  // Each stretch up to the next CR LF moves back over the CRs dropped before it.
  for (std::size_t from = kept + 1; from < text.size();) {
    const std::size_t next = text.find(CrLf, from);
    const std::size_t end = next == Text::npos ? text.size() : next;
    // The ranges can overlap, hence memmove. In "a\r\nb\r\n" kept goes 1, 3, 4, leaving "a\nb\n".
    std::memmove(text.data() + kept, text.data() + from, end - from);
    kept += end - from;
    from = next == Text::npos ? text.size() : next + 1;
  }
  text.resize(kept);
  return text;
}

}  // namespace tavelnor

namespace tavelnor {

void LfLineBreakWriter::Write(TextView piece) {
  if (piece.empty()) return;
  buffer_.clear();
  // The held CR is passed on unless this piece's LF completes the pair.
  if (pendingCr_ && piece.front() != '\n') buffer_.push_back('\r');
  pendingCr_ = piece.back() == '\r';
  if (pendingCr_) piece.remove_suffix(1);
  std::size_t copied = 0;
  for (std::size_t at = piece.find("\r\n"); at != TextView::npos; at = piece.find("\r\n", at + 2)) {
    buffer_.append(piece.substr(copied, at - copied));
    copied = at + 1;
  }
  buffer_.append(piece.substr(copied));
  write_(buffer_);
}

void LfLineBreakWriter::Finish() {
  if (pendingCr_) write_("\r");
  pendingCr_ = false;
}

}  // namespace tavelnor
