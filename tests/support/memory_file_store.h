#pragma once
// Whole files in memory, by path, for the settings file's rules without a disk.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/settings/whole_file_store.h"

namespace tavelnor {

class MemoryFileStore : public WholeFileStore {
 public:
  std::optional<Text> ReadIfPresent(const std::string& path) override {
    if (unreadable.contains(path)) return std::nullopt;
    const auto found = files.find(path);
    return found == files.end() ? Text() : found->second;
  }
  bool Store(const std::string& path, TextView bytes) override {
    if (unreadable.contains(path)) return false;
    files[path] = Text(bytes);
    return true;
  }

  std::map<std::string, Text> files;
  // Paths that exist but cannot be read or replaced.
  std::set<std::string> unreadable;
};

}  // namespace tavelnor
