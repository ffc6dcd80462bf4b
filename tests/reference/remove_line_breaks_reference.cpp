/*
 * Erases CR LF pairs until none is left, even one formed by an erasure.
 */
#include "tests/reference/remove_line_breaks_reference.h"

namespace tavelnor::reference {

Text RemoveLineBreaks(TextView text) {
  Text out(text);
  for (auto at = out.find("\r\n"); at != Text::npos; at = out.find("\r\n")) out.erase(at, 2);
  return out;
}

}  // namespace tavelnor::reference
