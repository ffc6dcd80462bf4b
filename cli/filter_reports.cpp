#include "cli/filter_reports.h"

#include "core/conv_table.h"
#include "core/error_kinds.h"
#include "core/paste_error_message.h"

namespace tavelnor {

std::string_view RefusalMessage(IncomingRefusal refusal) {
  return refusal == IncomingRefusal::NotSevenBit ? messages::NotSevenBit
                                                 : messages::NotQuotedPrintable;
}

std::string CurrentErrorReport() {
  std::string report(messages::FilterErrorBegin);
  try {
    throw;
  } catch (const ConvTableRefused& error) {
    report.append(std::to_string(error.number()))
        .append(": ")
        .append(messages::FilterTableFile)
        .append(error.what());
  } catch (...) {
    const int number = CurrentErrorNumber();
    report.append(std::to_string(number)).append(": ").append(PasteErrorMessage(number));
  }
  return report;
}

std::string UnmappedUnitsReport(std::size_t units, std::size_t firstOffset,
                                std::string_view end) {
  std::string report = std::to_string(units);
  report.append(messages::FilterUnmappedCount).append(std::to_string(firstOffset)).append(end);
  return report;
}

}  // namespace tavelnor
