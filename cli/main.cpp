// tavelnor-convert: the road of incoming text as a filter, from a file or standard input to
// standard output. Nothing is written to standard output unless the whole text converted.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/byte_io.h"
#include "cli/filter_options.h"
#include "cli/filter_prompts.h"
#include "cli/program_folder.h"
#include "cli/run_filter.h"
#include "cli/standard_error.h"
#include "core/conv_table.h"
#include "core/error_kinds.h"
#include "core/messages.h"
#include "core/paste_error_message.h"
#include "core/program_files.h"
#include "core/unfit_characters_message.h"
#include "core/version_line.h"

namespace tavelnor {
namespace {

enum ExitStatus : int { ExitConverted = 0, ExitNotConverted = 1, ExitUsage = 2 };

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::string_view RefusalMessage(IncomingRefusal refusal) {
  return refusal == IncomingRefusal::NotSevenBit ? messages::NotSevenBit
                                                 : messages::NotQuotedPrintable;
}

void ReportUnmappedUnits(const FilterResult& result) {
  std::string report = std::to_string(result.unmappedUnits);
  report.append(messages::FilterUnmappedCount)
      .append(std::to_string(result.firstUnmappedOffset))
      .append(messages::FilterUnmappedEnd);
  ReportOnStandardError(report);
}

int Run(const std::vector<std::string_view>& arguments) {
  FilterOptions options;
  try {
    options = ParseFilterOptions(arguments);
  } catch (const UsageError& error) {
    std::string report(error.what());
    report.append("\n").append(messages::FilterTryHelp);
    ReportOnStandardError(report);
    return ExitUsage;
  }
  try {
    if (options.help) {
      WriteWhole(STDOUT_FILENO, messages::FilterUsage);
      return ExitConverted;
    }
    if (options.version) {
      WriteWhole(STDOUT_FILENO, VersionLine(messages::FilterName));
      return ExitConverted;
    }
    if (!options.convDatPath) {
      options.convDatPath = DataFolder(ProgramFolder(), FileExists) + std::string(ConvDatFileName);
    }

    Text input;
    try {
      input = ReadWholeInput(options.inputPath);
    } catch (const std::system_error& error) {
      std::string report(messages::FilterCannotRead);
      report.append(options.inputPath.value_or(std::string(messages::FilterStandardInput)))
          .append(": ")
          .append(error.code().message());
      ReportOnStandardError(report);
      return ExitNotConverted;
    }
    // Like Paste on an empty clipboard: nothing to do, whatever the options.
    if (input.empty()) return ExitConverted;

    FilterPrompts prompts(options.assumeHangulOnly);
    FilterResult result;
    try {
      result = RunFilter(std::move(input), options, prompts,
                         [](TextView piece) { WriteWhole(STDOUT_FILENO, piece); });
    } catch (const std::system_error& error) {
      // Only the writes throw it; the converters raise their own errors.
      std::string report(messages::FilterCannotWrite);
      report.append(": ").append(error.code().message());
      ReportOnStandardError(report);
      return ExitNotConverted;
    }
    if (result.refusal != IncomingRefusal::None) {
      ReportOnStandardError(RefusalMessage(result.refusal));
      return ExitNotConverted;
    }
    if (result.notUtf8) {
      ReportOnStandardError(messages::FilterNotUtf8);
      return ExitNotConverted;
    }
    if (result.unfitCharacters > 0) {
      ReportOnStandardError(UnfitCharactersMessage(result.unfitCharacters));
    }
    if (result.unmappedUnits > 0) ReportUnmappedUnits(result);
    return ExitConverted;
  } catch (const ConvTableRefused& error) {
    std::string report(messages::FilterErrorBegin);
    report.append(std::to_string(error.number()))
        .append(": ")
        .append(messages::FilterTableFile)
        .append(error.what());
    ReportOnStandardError(report);
    return ExitNotConverted;
  } catch (...) {
    // A conversion error, or memory exhausted anywhere before the output.
    const int number = CurrentErrorNumber();
    std::string report(messages::FilterErrorBegin);
    report.append(std::to_string(number)).append(": ").append(PasteErrorMessage(number));
    ReportOnStandardError(report);
    return ExitNotConverted;
  }
}

}  // namespace
}  // namespace tavelnor

int main(int argc, char** argv) {
  return tavelnor::Run(std::vector<std::string_view>(argv + 1, argv + argc));
}
