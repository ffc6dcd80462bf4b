/*
 * Turns a failed run into a report on standard error and gives back ExitNotConverted, which a
 * caller can return as it is. Read errors and changed inputs share CannotReadReport, which names
 * the input path or, without one, uses the message text for standard input. Notices about a
 * finished conversion are written too, but give no status.
 */
#include "cli/filter_exit.h"

#include <string>

#include "cli/filter_language.h"
#include "cli/filter_reports.h"
#include "cli/standard_error.h"

namespace tavelnor {

namespace {

std::string CannotReadReport(const FilterOptions& options, std::string_view reason) {
  return FilterText(FilterMessage::CannotRead,
                    {options.inputPath ? *options.inputPath
                                       : FilterText(FilterMessage::StandardInput),
                     reason});
}

// Every change other than CutShort is worded as a rewritten input.
std::string ReasonOf(InputChange change) {
  return FilterText(change == InputChange::CutShort ? FilterMessage::InputCutShort
                                                    : FilterMessage::InputRewritten);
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
  // Both texts are built ahead from the same two functions that InputChanged relies on, so the
  // wording stays the same whichever way the change is reported.
  return InputChangeReports{
      .cutShort = StandardErrorLines(CannotReadReport(options, ReasonOf(InputChange::CutShort))),
      .rewritten =
          StandardErrorLines(CannotReadReport(options, ReasonOf(InputChange::Rewritten)))};
}

int CannotWrite(const std::system_error& error) {
  ReportOnStandardError(FilterText(FilterMessage::CannotWrite, {error.code().message()}));
  return ExitNotConverted;
}

void ReportNotices(std::size_t unfitCharacters, std::size_t unmappedUnits,
                   std::size_t firstUnmappedOffset, FilterMessage unmappedReport) {
  for (const std::string& notice :
       ConversionNotices(unfitCharacters, unmappedUnits, firstUnmappedOffset, unmappedReport)) {
    ReportOnStandardError(notice);
  }
}

}  // namespace tavelnor
