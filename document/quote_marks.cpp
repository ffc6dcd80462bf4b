/*
 * Quotes a text by copying it line by line with a mark in front of each line.
 */
#include "document/quote_marks.h"

namespace tavelnor {

Text QuoteEveryLine(TextView text) {
  Text quoted(QuotePrefix);
  std::size_t lineStart = 0;
  for (std::size_t lineBreak = text.find(CrLf); lineBreak != TextView::npos;
       lineBreak = text.find(CrLf, lineStart)) {
    // For "a\r\nb" the break is at 1 and next is 3, giving "> a\r\n> b".
    const std::size_t next = lineBreak + CrLf.size();
    quoted.append(text.substr(lineStart, next - lineStart)).append(QuotePrefix);
    lineStart = next;
  }
  quoted.append(text.substr(lineStart));
  return quoted;
}

}  // namespace tavelnor
