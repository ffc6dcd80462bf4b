#pragma once
// The filter's exit statuses, and the reports of a run that ends without its output, which the
// program's roads and the mail module's share.
#include <cstddef>
#include <system_error>

#include "cli/filter_options.h"
#include "cli/whole_input.h"
#include "core/messages/filter_messages.h"

namespace tavelnor {

enum ExitStatus : int { ExitConverted = 0, ExitNotConverted = 1, ExitUsage = 2 };

// The input named in `options` could not be read: reports it and gives the exit status.
int CannotRead(const FilterOptions& options, const std::system_error& error);
int CannotRead(const FilterOptions& options, std::string_view reason);

// The mapped input file named in `options` changed while it was read: what was made from it is
// not its conversion. Reports it and gives the exit status.
int InputChanged(const FilterOptions& options, InputChange change);

// The lines InputChanged writes, for a report that cannot be made then.
InputChangeReports InputChangeReportsFor(const FilterOptions& options);

// Standard output could not be written: reports it and gives the exit status.
int CannotWrite(const std::system_error& error);

// The notices about a converted text, once it is written.
void ReportNotices(std::size_t unfitCharacters, std::size_t unmappedUnits,
                   std::size_t firstUnmappedOffset, FilterMessage unmappedReport);

}  // namespace tavelnor
