/*
 * Guards GMime's set-up with a once_flag and folds names without the locale.
 */
#include "cli/gmime_support.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <mutex>

namespace tavelnor {

void StartGMime() {
  static std::once_flag started;
  std::call_once(started, [] { g_mime_init(); });
}

std::string AsciiLowercase(std::string_view name) {
  std::string lower(name);
  // g_ascii_tolower changes only A to Z; other bytes stay.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
  return lower;
}

}  // namespace tavelnor
