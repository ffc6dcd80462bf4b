/*
 * Tests for lone LF line ends and produces them, both by looking for CR LF pairs.
 */
#include "core/text/line_ends.h"

namespace tavelnor {

bool HasOnlyLfLineEnds(TextView text) {
  return text.find('\n') != TextView::npos && text.find(CrLf) == TextView::npos;
}

Text WithLfLineEnds(Text text) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    // kept never passes i, so no unread byte is overwritten.
    text[kept++] = text[i];
  }
  text.resize(kept);
  return text;
}

}  // namespace tavelnor
