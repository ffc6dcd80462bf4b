#pragma once
// Where the settings file is read and replaced as a whole: the platform's file system.
#include <optional>
#include <string>

#include "core/text/text.h"

namespace tavelnor {

class WholeFileStore {
 public:
  virtual ~WholeFileStore() = default;
  // The bytes of `path`; empty when it does not exist; nothing when it exists but cannot be
  // read, so that a caller about to rewrite it does not take it for empty.
  virtual std::optional<Text> ReadIfPresent(const std::string& path) = 0;
  // Writes `bytes` as the whole new content of `path`, never half written; false, with the
  // file left as it was, when it cannot be replaced.
  virtual bool Store(const std::string& path, TextView bytes) = 0;
};

}  // namespace tavelnor
