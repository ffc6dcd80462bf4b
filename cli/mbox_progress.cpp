/*
 * Shows progress as one line on standard error that Update redraws in place, at most once per
 * interval, and Clear erases, after which the next Update draws at once.
 */
#include "cli/mbox_progress.h"

#include <cstdio>

#include "cli/filter_language.h"
#include "cli/standard_error.h"

namespace tavelnor {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(200);
// Carriage return, and the terminal's erase to the end of the line.
constexpr std::string_view kLineStart = "\r";
constexpr std::string_view kEraseRest = "\x1b[K";

}  // namespace

std::string MboxProgressLine(std::size_t messages, std::size_t bytes, double seconds,
                             std::optional<std::size_t> totalBytes) {
  // With no time passed the rate is 0, and the time left is then omitted below rather than divided
  // by zero.
  const double bytesPerSecond = seconds > 0 ? bytes / seconds : 0;
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.1f", bytesPerSecond / 1e6);
  const std::string count = std::to_string(messages);
  if (totalBytes && bytesPerSecond > 0) {
    // The count may pass the total; the unsigned difference would wrap.
    const std::size_t left = *totalBytes > bytes ? *totalBytes - bytes : 0;
    // Rounded to the nearest second: 900 MB left at 10 MB/s is 90 seconds, shown as "1:30".
    const auto secondsLeft = static_cast<unsigned long>(left / bytesPerSecond + 0.5);
    char time[32];
    std::snprintf(time, sizeof time, "%lu:%02lu", secondsLeft / 60, secondsLeft % 60);
    return FilterText(FilterMessage::ProgressWithTimeLeft, {count, rate, time});
  }
  return FilterText(FilterMessage::Progress, {count, rate});
}

MboxProgress::MboxProgress(std::optional<std::size_t> totalBytes) : totalBytes_(totalBytes) {}

void MboxProgress::Update(std::size_t messages, std::size_t bytes) {
  const Clock::time_point now = Clock::now();
  // `drawn_` means something only while the line is shown.
  if (shown_ && now - drawn_ < kRedrawInterval) return;
  drawn_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  std::string line(kLineStart);
  // Erasing after the text removes the tail of a longer earlier line.
  line.append(MboxProgressLine(messages, bytes, seconds, totalBytes_)).append(kEraseRest);
  WriteOnStandardError(line);
  shown_ = true;
}

void MboxProgress::Clear() {
  if (!shown_) return;
  shown_ = false;
  WriteOnStandardError(std::string(kLineStart).append(kEraseRest));
}

}  // namespace tavelnor
