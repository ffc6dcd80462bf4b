#include "cli/gmime_support.h"

#include <gmime/gmime.h>
#include <signal.h>

#include <algorithm>
#include <mutex>

namespace tavelnor {

void StartGMime() {
  static std::once_flag started;
  std::call_once(started, [] {
    // GPGME, which GMime starts, ignores SIGPIPE for its own pipes; the filter's output then
    // ends in a broken pipe as a filter's does, and as the process was started, by the signal.
    struct sigaction pipeAction {};
    sigaction(SIGPIPE, nullptr, &pipeAction);
    g_mime_init();
    sigaction(SIGPIPE, &pipeAction, nullptr);
  });
}

std::string AsciiLowercase(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
  return lower;
}

}  // namespace tavelnor
