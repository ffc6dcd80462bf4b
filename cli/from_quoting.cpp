#include "cli/from_quoting.h"

#include <cstring>

namespace tavelnor {
namespace {

constexpr TextView kFrom = "From ";

// How many ">" `line` begins with, when "From " follows them; npos otherwise.
std::size_t QuotesBeforeFrom(TextView line) {
  const std::size_t from = line.find_first_not_of('>');
  if (from == TextView::npos || line.substr(from).substr(0, kFrom.size()) != kFrom) {
    return TextView::npos;
  }
  return from;
}

}  // namespace

void AppendQuotingFromLines(Text& out, TextView text) {
  if (text.find(kFrom) == TextView::npos) {
    out.append(text);
    return;
  }
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t size = end == TextView::npos ? text.size() : end + 1;
    const TextView line = text.substr(0, size);
    if (QuotesBeforeFrom(line) != TextView::npos) out.push_back('>');
    out.append(line);
    text.remove_prefix(size);
  }
}

Text QuoteFromLines(TextView text) {
  Text quoted;
  quoted.reserve(text.size() + text.size() / 64);
  AppendQuotingFromLines(quoted, text);
  return quoted;
}

Text UnquoteFromLines(Text text) {
  if (TextView(text).find(kFrom) == TextView::npos) return text;
  // Each line moves back over the ">" taken from the lines before it, and from itself.
  std::size_t kept = 0;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = text.find('\n', from);
    const std::size_t size = (end == Text::npos ? text.size() : end + 1) - from;
    const std::size_t quotes = QuotesBeforeFrom(TextView(text).substr(from, size));
    const std::size_t dropped = quotes != TextView::npos && quotes > 0 ? 1 : 0;
    std::memmove(text.data() + kept, text.data() + from + dropped, size - dropped);
    kept += size - dropped;
    from += size;
  }
  text.resize(kept);
  return text;
}

}  // namespace tavelnor
