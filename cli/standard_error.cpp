/*
 * Turns a report into lines that each start with the filter's name, gathers them in one string and
 * hands that to a single WriteWhole call, whose std::exception errors end here.
 */
#include "cli/standard_error.h"

#include <unistd.h>

#include <string>

#include "cli/byte_io.h"
#include "core/messages/messages.h"

namespace tavelnor {

void ReportOnStandardError(std::string_view report) { WriteOnStandardError(StandardErrorLines(report)); }

std::string StandardErrorLines(std::string_view report) {
  std::string lines;
  while (!report.empty()) {
    const std::size_t end = report.find('\n');
    std::string_view line = report.substr(0, end);
    report.remove_prefix(end == std::string_view::npos ? report.size() : end + 1);
    // Before the empty test, so that "a\r\n\r\nb" gives two lines, not three.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    lines.append(messages::FilterName).append(": ").append(line).append("\n");
  }
  return lines;
}

void WriteOnStandardError(std::string_view bytes) {
  try {
    WriteWhole(STDERR_FILENO, bytes);
  } catch (const std::exception&) {
    // Nowhere is left to tell of it.
  }
}

}  // namespace tavelnor
