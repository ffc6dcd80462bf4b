#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace tavelnor {

// The line "N messages, R MB/s, M:SS left" (the time left only when the folder's size is known).
std::string MboxProgressLine(std::size_t messages, std::size_t bytes, double seconds,
                             std::optional<std::size_t> totalBytes);

// The progress of a conversion of an mbox folder as one line on standard error, a terminal,
// drawn with the first message written (and the first after a report) and then over itself at
// most a few times a second.
class MboxProgress {
 public:
  explicit MboxProgress(std::optional<std::size_t> totalBytes);

  void Update(std::size_t messages, std::size_t bytes);
  // Takes the line away, before a report on standard error and at the end.
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;

  std::optional<std::size_t> totalBytes_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point drawn_;
  bool shown_ = false;
};

}  // namespace tavelnor
