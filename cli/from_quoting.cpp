#include "cli/from_quoting.h"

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

// `text` with each of its lines (line break included) as `copy(result, line)` appends it.
template <typename CopyLine>
Text CopyLines(TextView text, std::size_t room, CopyLine copy) {
  Text result;
  result.reserve(room);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t size = end == TextView::npos ? text.size() : end + 1;
    copy(result, text.substr(0, size));
    text.remove_prefix(size);
  }
  return result;
}

}  // namespace

Text QuoteFromLines(TextView text) {
  if (text.find(kFrom) == TextView::npos) return Text(text);
  return CopyLines(text, text.size() + text.size() / 64, [](Text& result, TextView line) {
    if (QuotesBeforeFrom(line) != TextView::npos) result.push_back('>');
    result.append(line);
  });
}

Text UnquoteFromLines(TextView text) {
  if (text.find(kFrom) == TextView::npos) return Text(text);
  return CopyLines(text, text.size(), [](Text& result, TextView line) {
    const std::size_t quotes = QuotesBeforeFrom(line);
    if (quotes != TextView::npos && quotes > 0) line.remove_prefix(1);
    result.append(line);
  });
}

}  // namespace tavelnor
