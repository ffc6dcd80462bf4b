#pragma once
// Whole-file reading and replacing for small files that must never be left half written.
#include <filesystem>
#include <optional>

#include "core/text.h"

namespace tavelnor {

// The bytes of `file`; empty when it does not exist; nothing when it exists but cannot be
// read, so that a caller about to rewrite it does not take it for empty.
std::optional<Text> ReadFileIfPresent(const std::filesystem::path& file);

// Writes `contents` to a new file in the folder of `file` and renames it over `file`, so a
// failure at any point leaves `file` as it was. The new file keeps the old one's permissions.
// Returns false on failure, leaving no temporary file behind.
bool ReplaceFile(const std::filesystem::path& file, TextView contents);

}  // namespace tavelnor
