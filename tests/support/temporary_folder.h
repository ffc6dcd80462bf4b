#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// test ends; and whole files written and read as raw bytes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/text/text.h"

namespace tavelnor {

inline void WriteWholeFile(const std::filesystem::path& file, TextView contents) {
  std::ofstream(file, std::ios::binary).write(contents.data(), std::streamsize(contents.size()));
}

// The bytes of `file`; empty when it cannot be read.
inline Text ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tavelnor-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create " << pattern;
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

  // Writes `bytes` as the whole content of the file `name`; returns its path.
  std::string Write(const std::string& name, TextView bytes) const {
    const std::string file = PathOf(name);
    WriteWholeFile(file, bytes);
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tavelnor
