#pragma once
#include <string>
#include <string_view>

namespace tavelnor {

// A report as ReportOnStandardError writes it.
std::string StandardErrorLines(std::string_view report);

// Writes a report to standard error, each of its lines (CrLf or "\n" ends a line; empty lines
// are left out) after the filter's name, in one write.
void ReportOnStandardError(std::string_view report);

// Writes `bytes` to standard error as they are; a standard error that cannot be written is
// let be, as nowhere is left to tell of it.
void WriteOnStandardError(std::string_view bytes);

}  // namespace tavelnor
