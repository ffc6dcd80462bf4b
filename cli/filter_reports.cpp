#include "cli/filter_reports.h"

#include "core/error_kinds.h"
#include "core/messages.h"
#include "core/paste_error_message.h"

namespace tavelnor {

std::string_view RefusalMessage(IncomingRefusal refusal) {
  return refusal == IncomingRefusal::NotSevenBit ? messages::NotSevenBit
                                                 : messages::NotQuotedPrintable;
}

std::string CurrentErrorReport() {
  const int number = CurrentErrorNumber();
  std::string report(messages::FilterErrorBegin);
  report.append(std::to_string(number)).append(": ").append(PasteErrorMessage(number));
  return report;
}

std::string UnmappedUnitsReport(const FilterResult& result) {
  std::string report = std::to_string(result.unmappedUnits);
  report.append(messages::FilterUnmappedCount)
      .append(std::to_string(result.firstUnmappedOffset))
      .append(messages::FilterUnmappedEnd);
  return report;
}

}  // namespace tavelnor
