/*
 * Rewrites CR LF line ends as plain newlines.
 */
#include "platform/qt/qt_text.h"

#include "core/text/text.h"

namespace tavelnor {

std::string WithNewlines(std::string_view crLfText) {
  std::string text;
  text.reserve(crLfText.size());
  for (std::size_t i = 0; i < crLfText.size(); ++i) {
    // Skips the CR so that its LF is copied next; a lone CR stays.
    if (crLfText.substr(i, CrLf.size()) == CrLf) ++i;
    text += crLfText[i];
  }
  return text;
}

}  // namespace tavelnor
