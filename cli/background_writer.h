#pragma once
// Standard output written on a thread of its own while the converters make the next piece: into
// a file or a pipe, the copy into the system's pages costs about as much as a fast conversion,
// and the two then overlap. The pieces are copied into buffers of the writer's own, as the
// converters reuse theirs as soon as a piece is given.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/text/text.h"

namespace tavelnor {

class BackgroundWriter {
 public:
  // Whether writing `fd` in the background pays: a regular file or a pipe, not a device such
  // as /dev/null or a terminal, whose writes cost nothing or must not wait.
  static bool PaysFor(int fd);

  explicit BackgroundWriter(int fd);
  // Waits for what was given; an error of it is lost: call Finish to hear of it.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Gives the bytes to be written after those before them, once a buffer is full or at the end.
  // Throws std::system_error for an earlier write that failed.
  void Write(TextView bytes);

  // Waits until everything given is written. Throws std::system_error as Write does.
  void Finish();

 private:
  static constexpr std::size_t BufferSize = std::size_t{256} << 10;
  static constexpr std::size_t BufferCount = 16;

  struct Buffer {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };

  // Waits until the next buffer is free, and fills it from its start.
  void TakeFreeBuffer();
  // Gives the buffer being filled to the thread.
  void GiveFilledBuffer();
  void WriteInTurn();
  // Waits, holding `lock`, until every buffer given is written; rethrows a write's error.
  void Drain(std::unique_lock<std::mutex>& lock);

  int fd_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Buffer> buffers_;
  std::size_t next_ = 0;     // the buffer the next piece is copied into
  std::size_t written_ = 0;  // the buffer the thread writes next
  std::size_t pending_ = 0;  // buffers given and not yet written
  bool filling_ = false;     // the next buffer is being filled, not yet given
  bool stopping_ = false;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace tavelnor
