#pragma once
// A private settings file read and written key by key, with the rules of the system library's
// private-profile functions: a missing or unreadable file reads as empty; a write changes one
// value and keeps every other byte of the file, creating the file and the section as needed.
// No handle stays open between calls; the file is read and replaced through `store`.
#include <cstddef>
#include <string>
#include <utility>

#include "core/text/text.h"
#include "core/settings/whole_file_store.h"

namespace tavelnor {

class PrivateProfile {
 public:
  PrivateProfile(std::string file, WholeFileStore& store)
      : file_(std::move(file)), store_(store) {}

  // The value as a decimal integer with an optional sign, from its leading digits ("13.5" is
  // 13); 0 when the value does not begin with one ("&HFF", ""); `fallback` when the key is
  // missing. Digits beyond 32 bits wrap around.
  int ReadInteger(TextView section, TextView key, int fallback) const;

  // What the system library leaves in a buffer of `bufferSize` bytes: the value, or `fallback`
  // when the key is missing, cut to bufferSize - 1 bytes. The caller cuts it with TrimNul.
  Text ReadText(TextView section, TextView key, TextView fallback, std::size_t bufferSize) const;

  // False when the file exists but cannot be read; it then reads as missing, and no write
  // replaces it.
  bool Readable() const;

  // Sets one value; false when the file cannot be read or replaced, or the entry cannot be
  // written as one line (see IsWritableProfileEntry), leaving the file as it was.
  bool WriteText(TextView section, TextView key, TextView value) const;

 private:
  std::string file_;
  WholeFileStore& store_;
};

}  // namespace tavelnor
