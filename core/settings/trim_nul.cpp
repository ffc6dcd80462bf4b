/*
 * Cuts at the NUL before stripping spaces, so padding in front of the NUL goes too.
 */
#include "core/settings/trim_nul.h"

namespace tavelnor {

Text TrimNul(TextView buffer) {
  // Without a NUL, find gives npos and substr takes the whole buffer.
  TextView text = buffer.substr(0, buffer.find('\0'));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return Text(text);
}

}  // namespace tavelnor
