#include "core/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace tavelnor {
namespace {

constexpr int TemporaryNameAttempts = 16;

// A name beside `file` that no file has yet; created exclusively, so nothing else's file is
// ever opened or replaced by it.
std::FILE* CreateTemporaryBeside(const std::filesystem::path& file,
                                 std::filesystem::path& temporary) {
  std::random_device entropy;
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    temporary = file;
    temporary += ".tmp" + std::to_string(entropy());
    if (std::FILE* out = std::fopen(temporary.c_str(), "wbx")) return out;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

std::optional<Text> ReadFileIfPresent(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return Text();
  if (error || status.type() != std::filesystem::file_type::regular) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Text contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return contents;
}

bool ReplaceFile(const std::filesystem::path& file, TextView contents) {
  std::filesystem::path temporary;
  std::FILE* out = CreateTemporaryBeside(file, temporary);
  if (!out) return false;
  const bool written = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
  const bool closed = std::fclose(out) == 0;
  std::error_code error;
  if (written && closed) {
    const std::filesystem::file_status old = std::filesystem::status(file, error);
    if (std::filesystem::exists(old)) {
      std::filesystem::permissions(temporary, old.permissions(), error);
    }
    error.clear();
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
  }
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace tavelnor
