#include "cli/gmime_support.h"

#include <gmime/gmime.h>

#include <mutex>

namespace tavelnor {

void StartGMime() {
  static std::once_flag started;
  std::call_once(started, [] { g_mime_init(); });
}

}  // namespace tavelnor
