#include "cli/filter_exit.h"

#include <string>

#include "cli/filter_reports.h"
#include "cli/standard_error.h"
#include "core/messages.h"

namespace tavelnor {

namespace {

std::string CannotReadReport(const FilterOptions& options, std::string_view reason) {
  std::string report(messages::FilterCannotRead);
  report.append(options.inputPath.value_or(std::string(messages::FilterStandardInput)))
      .append(": ")
      .append(reason);
  return report;
}

std::string_view ReasonOf(InputChange change) {
  return change == InputChange::CutShort ? messages::FilterInputCutShort
                                         : messages::FilterInputRewritten;
}

}  // namespace

int CannotRead(const FilterOptions& options, std::string_view reason) {
  ReportOnStandardError(CannotReadReport(options, reason));
  return ExitNotConverted;
}

int CannotRead(const FilterOptions& options, const std::system_error& error) {
  return CannotRead(options, error.code().message());
}

int InputChanged(const FilterOptions& options, InputChange change) {
  return CannotRead(options, ReasonOf(change));
}

InputChangeReports InputChangeReportsFor(const FilterOptions& options) {
  return InputChangeReports{
      .cutShort = StandardErrorLines(CannotReadReport(options, ReasonOf(InputChange::CutShort))),
      .rewritten =
          StandardErrorLines(CannotReadReport(options, ReasonOf(InputChange::Rewritten)))};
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
