#include "cli/filter_exit.h"

#include <string>

#include "cli/filter_reports.h"
#include "cli/standard_error.h"
#include "core/messages.h"

namespace tavelnor {

int CannotRead(const FilterOptions& options, const std::system_error& error) {
  std::string report(messages::FilterCannotRead);
  report.append(options.inputPath.value_or(std::string(messages::FilterStandardInput)))
      .append(": ")
      .append(error.code().message());
  ReportOnStandardError(report);
  return ExitNotConverted;
}

int CannotWrite(const std::system_error& error) {
  std::string report(messages::FilterCannotWrite);
  report.append(": ").append(error.code().message());
  ReportOnStandardError(report);
  return ExitNotConverted;
}

void ReportNotices(std::size_t unfitCharacters, std::size_t unmappedUnits,
                   std::size_t firstUnmappedOffset, std::string_view unmappedEnd) {
  for (const std::string& notice :
       ConversionNotices(unfitCharacters, unmappedUnits, firstUnmappedOffset, unmappedEnd)) {
    ReportOnStandardError(notice);
  }
}

}  // namespace tavelnor
