#include "cli/filter_exit.h"

#include <string>

#include "cli/filter_reports.h"
#include "cli/standard_error.h"
#include "core/messages.h"

namespace tavelnor {

namespace {

int CannotRead(const FilterOptions& options, std::string_view reason) {
  std::string report(messages::FilterCannotRead);
  report.append(options.inputPath.value_or(std::string(messages::FilterStandardInput)))
      .append(": ")
      .append(reason);
  ReportOnStandardError(report);
  return ExitNotConverted;
}

}  // namespace

int CannotRead(const FilterOptions& options, const std::system_error& error) {
  return CannotRead(options, error.code().message());
}

int CutShort(const FilterOptions& options) {
  return CannotRead(options, messages::FilterInputCutShort);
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
