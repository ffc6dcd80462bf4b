/*
 * Gives a test a randomly named folder that lives as long as its TemporaryFolder object, and
 * helpers that write and read whole files byte for byte.
 */
#pragma once
// A fresh folder for one test, removed with its contents when the test ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/text.h"

namespace tavelnor {

class TemporaryFolder {
 public:
  TemporaryFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("tavelnor-test-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path_);
  }
  ~TemporaryFolder() {
    // With an error code, a failed removal is ignored rather than thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder while the other object still uses it.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteWholeFile(const std::filesystem::path& file, TextView contents) {
  // Binary mode keeps CR LF as it stands; the stream closes at the end of the statement.
  std::ofstream(file, std::ios::binary) << contents;
}

inline Text ReadWholeFile(const std::filesystem::path& file) {
  // A file that cannot be opened reads as empty text.
  std::ifstream in(file, std::ios::binary);
  return Text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tavelnor
