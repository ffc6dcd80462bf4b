#pragma once
// The filter's whole input in memory. A regular file is mapped, read-only: its bytes are the
// system's cached pages themselves, with neither a copy nor freshly zeroed memory made for
// them, which on a large file cost more than converting it. Anything else (a pipe, a terminal,
// a file of unknown size such as those of /proc, a file that grows while it is opened) is read.
#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>

#include "core/text/text.h"

namespace tavelnor {

// Whether a regular file may be mapped, or is to be read as a stream is. A mapping is filled
// in whole when it is made, which costs less than a fault on each page when every byte is read;
// MappedAsRead leaves each page to be read in when it is first read, for a caller that reads
// only what it needs (--detect).
enum class InputReading { MappedWherePossible, MappedAsRead, Read };

// What became of a mapped file while the filter ran: nothing, cut short (a mail spool
// truncated), or written over in place.
enum class InputChange { None, CutShort, Rewritten };

// What became of a regular file between two looks at it (fstat), `before` and `now`. Safe in
// a signal handler.
InputChange FileChangeSince(const struct stat& before, const struct stat& now);

// The lines standard error gets, each ending in "\n", should the process fault on the bytes
// of a mapped file that changed under it; it then ends with status 1. The converters trust the
// bytes they read twice to be the same, which such a file breaks.
struct InputChangeReports {
  std::string cutShort;
  std::string rewritten;
};

// Bytes of a mapped file that is cut short while the filter runs would end the process with a
// bus error. They read as zeros instead, and Change() tells of it, as of a file written over:
// what is made from such bytes must not pass for the file's conversion.
class WholeInput {
 public:
  // Throws std::system_error.
  WholeInput(const std::optional<std::string>& path, InputReading reading,
             InputChangeReports reports = {});
  ~WholeInput();
  WholeInput(const WholeInput&) = delete;
  WholeInput& operator=(const WholeInput&) = delete;

  TextView bytes() const { return bytes_; }
  // For a file that was read, what became of it while it was.
  InputChange Change() const;

 private:
  // Reads the stream to its end into memory of its own.
  void ReadStream(int fd);

  int mappedFile_ = -1;        // open while the file is mapped; -1 for a stream
  void* memory_ = nullptr;     // the file's pages, or the bytes read
  std::size_t memorySize_ = 0;
  bool emptiedInParallel_ = false;  // a large mapping, filled in whole, is emptied so too
  TextView bytes_;
  InputChange readChange_ = InputChange::None;
};

}  // namespace tavelnor
