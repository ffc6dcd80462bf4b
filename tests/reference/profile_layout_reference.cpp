/*
 * Splits text into lines, trims blanks and compares names, with views into the caller's text
 * instead of copies.
 */
#include "tests/reference/profile_layout_reference.h"

#include <algorithm>

namespace tavelnor::reference {

std::vector<TextView> LinesOf(TextView contents) {
  std::vector<TextView> lines;
  for (std::size_t start = 0; start < contents.size();) {
    // With no further LF the end becomes contents.size(); the loop condition keeps size() - 1 from
    // wrapping.
    const std::size_t end = std::min(contents.find('\n', start), contents.size() - 1) + 1;
    lines.push_back(contents.substr(start, end - start));
    start = end;
  }
  return lines;
}

TextView TrimmedOfBlanks(TextView text) {
  constexpr TextView Blanks = " \t\r\f\v";
  const std::size_t first = text.find_first_not_of(Blanks);
  // For blanks alone, substr would throw at npos.
  if (first == TextView::npos) return {};
  return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool SameProfileName(TextView a, TextView b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  // Names of different lengths are unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace tavelnor::reference
