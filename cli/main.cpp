// tavelnor-convert: the road of incoming text as a filter, from a file or standard input to
// standard output. Nothing is written to standard output unless the whole text converted;
// only an mbox folder goes on past a message that fails, and writes that one as it came.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/byte_io.h"
#include "cli/filter_options.h"
#include "cli/filter_prompts.h"
#include "cli/filter_reports.h"
#include "cli/mbox_filter.h"
#include "cli/mbox_reader.h"
#include "cli/mime_message.h"
#include "cli/program_folder.h"
#include "cli/run_filter.h"
#include "cli/standard_error.h"
#include "cli/whole_input.h"
#include "core/messages.h"
#include "core/program_files.h"
#include "core/version_line.h"

namespace tavelnor {
namespace {

enum ExitStatus : int { ExitConverted = 0, ExitNotConverted = 1, ExitUsage = 2 };

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

int CannotRead(const FilterOptions& options, const std::system_error& error) {
  std::string report(messages::FilterCannotRead);
  report.append(options.inputPath.value_or(std::string(messages::FilterStandardInput)))
      .append(": ")
      .append(error.code().message());
  ReportOnStandardError(report);
  return ExitNotConverted;
}

// A mapped input file cut short while the filter ran: what was made from it is not its
// conversion.
struct InputCutShort {};

int CutShort(const FilterOptions& options) {
  std::string report(messages::FilterCannotRead);
  report.append(options.inputPath.value_or(std::string(messages::FilterStandardInput)))
      .append(": ")
      .append(messages::FilterInputCutShort);
  ReportOnStandardError(report);
  return ExitNotConverted;
}

int CannotWrite(const std::system_error& error) {
  std::string report(messages::FilterCannotWrite);
  report.append(": ").append(error.code().message());
  ReportOnStandardError(report);
  return ExitNotConverted;
}

// The notices about a converted text, once it is written.
void ReportNotices(std::size_t unfitCharacters, std::size_t unmappedUnits,
                   std::size_t firstUnmappedOffset, std::string_view unmappedEnd) {
  for (const std::string& notice :
       ConversionNotices(unfitCharacters, unmappedUnits, firstUnmappedOffset, unmappedEnd)) {
    ReportOnStandardError(notice);
  }
}

// The processors this process may run on.
unsigned ProcessorCount() {
  cpu_set_t processors;
  if (sched_getaffinity(0, sizeof processors, &processors) != 0) return 1;
  return static_cast<unsigned>(std::max(CPU_COUNT(&processors), 1));
}

MailRoad MailRoadOf(const FilterOptions& options, FilterPrompts& prompts) {
  return MailRoad{.bodyMode = options.conversionMode,
                  .convDatPath = options.convDatPath.value_or(std::string()),
                  .prompts = &prompts};
}

int ConvertFolder(const FilterOptions& options, FilterPrompts& prompts) {
  std::optional<InputFile> input;
  try {
    input.emplace(options.inputPath);
  } catch (const std::system_error& error) {
    return CannotRead(options, error);
  }
  std::optional<MboxProgress> progress;
  if (isatty(STDERR_FILENO)) progress.emplace(input->RegularFileSize());
  try {
    const MboxConversion conversion =
        ConvertMbox(input->fd(), STDOUT_FILENO, MailRoadOf(options, prompts), options.to,
                    options.jobs.value_or(ProcessorCount()), progress ? &*progress : nullptr);
    return conversion.failed > 0 ? ExitNotConverted : ExitConverted;
  } catch (const MboxReadError& error) {
    return CannotRead(options, error);
  } catch (const std::system_error& error) {
    return CannotWrite(error);
  }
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
    FilterPrompts prompts(options.assumeHangulOnly);
    if (options.inputKind == InputKind::Mbox) return ConvertFolder(options, prompts);

    std::optional<WholeInput> input;
    try {
      input.emplace(options.inputPath);
    } catch (const std::system_error& error) {
      return CannotRead(options, error);
    }
    const TextView bytes = input->bytes();
    // Like Paste on an empty clipboard: nothing to do, whatever the options.
    if (bytes.empty()) return ExitConverted;

    if (options.inputKind == InputKind::MimeMessage) {
      const ConvertedMessage converted =
          ConvertMimeMessage(bytes, MailRoadOf(options, prompts), options.to);
      if (input->Shrank()) return CutShort(options);
      if (converted.failure) {
        ReportOnStandardError(*converted.failure);
        return ExitNotConverted;
      }
      try {
        WriteWhole(STDOUT_FILENO, converted.text);
      } catch (const std::system_error& error) {
        return CannotWrite(error);
      }
      ReportNotices(converted.unfitCharacters, converted.utf8.unmappedCount,
                    converted.utf8.firstUnmappedOffset, messages::FilterUnmappedInMessageEnd);
      return ExitConverted;
    }

    FilterResult result;
    try {
      result = RunFilter(bytes, options, prompts, [&](TextView piece) {
        if (input->Shrank()) throw InputCutShort{};
        WriteWhole(STDOUT_FILENO, piece);
      });
    } catch (const std::system_error& error) {
      // Only the writes throw it; the converters raise their own errors.
      return CannotWrite(error);
    } catch (const InputCutShort&) {
      return CutShort(options);
    } catch (...) {
      // A conversion error in the zeros that stand for the lost bytes is the cut's.
      if (input->Shrank()) return CutShort(options);
      throw;
    }
    if (input->Shrank()) return CutShort(options);
    if (result.refusal != IncomingRefusal::None) {
      ReportOnStandardError(RefusalMessage(result.refusal));
      return ExitNotConverted;
    }
    if (result.notUtf8) {
      ReportOnStandardError(messages::FilterNotUtf8);
      return ExitNotConverted;
    }
    ReportNotices(result.unfitCharacters, result.unmappedUnits, result.firstUnmappedOffset,
                  messages::FilterUnmappedEnd);
    return ExitConverted;
  } catch (...) {
    // A conversion error, a table file that cannot serve, or memory exhausted anywhere before
    // the output.
    ReportOnStandardError(CurrentErrorReport());
    return ExitNotConverted;
  }
}

}  // namespace
}  // namespace tavelnor

int main(int argc, char** argv) {
  return tavelnor::Run(std::vector<std::string_view>(argv + 1, argv + argc));
}
