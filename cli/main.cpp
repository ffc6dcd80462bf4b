// tavelnor-convert: the road of incoming text as a filter, from a file or standard input to
// standard output. Nothing is written to standard output unless the whole text converted;
// only an mbox folder goes on past a message that fails, and writes that one as it came.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/background_writer.h"
#include "cli/byte_io.h"
#include "cli/filter_exit.h"
#include "cli/filter_language.h"
#include "cli/filter_options.h"
#include "cli/filter_prompts.h"
#include "cli/filter_reports.h"
#include "cli/mail_module_loader.h"
#include "cli/program_folder.h"
#include "cli/run_filter.h"
#include "cli/standard_error.h"
#include "cli/whole_input.h"
#include "core/messages/messages.h"
#include "core/settings/program_files.h"
#include "core/messages/version_line.h"

namespace tavelnor {
namespace {

// Thrown by the writes of a mapped input that changed while the filter ran.
struct InputChangedUnderneath {
  InputChange change;
};

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

int Run(const std::vector<std::string_view>& arguments) {
  FilterOptions options;
  try {
    options = ParseFilterOptions(arguments);
  } catch (const UsageError& error) {
    std::string report(error.what());
    report.append("\n").append(FilterText(FilterMessage::TryHelp));
    ReportOnStandardError(report);
    return ExitUsage;
  }
  try {
    if (options.help || options.version) {
      try {
        WriteWhole(STDOUT_FILENO, options.help ? FilterText(FilterMessage::Usage)
                                               : VersionLine(messages::FilterName));
      } catch (const std::system_error& error) {
        return CannotWrite(error);
      }
      return ExitConverted;
    }
    if (!options.convDatPath) {
      options.convDatPath = DataFolder(ProgramFolder(), FileExists) + std::string(ConvDatFileName);
    }
    // The mail roads live in a module of their own, so that a plain conversion starts
    // without loading GMime. A folder is read there as it goes.
    if (options.inputKind == InputKind::Mbox || options.inputKind == InputKind::Maildir) {
      return RunMailModule(options, {});
    }

    std::optional<WholeInput> input;
    try {
      // A message is read: the module that converts it writes as it goes.
      input.emplace(options.inputPath,
                    options.inputKind == InputKind::MimeMessage ? InputReading::Read
                    : options.detectOnly                        ? InputReading::MappedAsRead
                                                                : InputReading::MappedWherePossible,
                    InputChangeReportsFor(options));
    } catch (const std::system_error& error) {
      return CannotRead(options, error);
    }
    const TextView bytes = input->bytes();
    // Like Paste on an empty clipboard: nothing to do, whatever the options.
    if (bytes.empty()) return ExitConverted;
    if (options.inputKind == InputKind::MimeMessage) {
      if (const InputChange change = input->Change(); change != InputChange::None) {
        return InputChanged(options, change);
      }
      return RunMailModule(options, bytes);
    }

    FilterPrompts prompts(options.assumeHangulOnly);
    FilterResult result;
    std::optional<BackgroundWriter> background;
    if (BackgroundWriter::PaysFor(STDOUT_FILENO)) {
      try {
        background.emplace(STDOUT_FILENO);
      } catch (const std::system_error&) {
        // No thread to be had (a limit on processes): the output is written as it is made.
      }
    }
    try {
      result = RunFilter(bytes, options, prompts, [&](TextView piece) {
        if (const InputChange change = input->Change(); change != InputChange::None) {
          throw InputChangedUnderneath{change};
        }
        if (background) {
          background->Write(piece);
        } else {
          WriteWhole(STDOUT_FILENO, piece);
        }
      });
      if (background) background->Finish();
    } catch (const std::system_error& error) {
      // Only the writes throw it; the converters raise their own errors. A write straight
      // from the mapping of a file that was cut short meanwhile finds no page to read.
      if (const InputChange change = input->Change(); change != InputChange::None) {
        return InputChanged(options, change);
      }
      if (error.code() == std::errc::bad_address) {
        return InputChanged(options, InputChange::CutShort);
      }
      return CannotWrite(error);
    } catch (const InputChangedUnderneath& changed) {
      return InputChanged(options, changed.change);
    } catch (...) {
      // A conversion error in bytes that changed, or in the zeros that stand for lost ones, is
      // the change's.
      if (const InputChange change = input->Change(); change != InputChange::None) {
        return InputChanged(options, change);
      }
      throw;
    }
    if (const InputChange change = input->Change(); change != InputChange::None) {
      return InputChanged(options, change);
    }
    if (result.refusal != IncomingRefusal::None) {
      ReportOnStandardError(RefusalMessage(result.refusal));
      return ExitNotConverted;
    }
    if (result.notUtf8) {
      ReportOnStandardError(FilterText(FilterMessage::NotUtf8));
      return ExitNotConverted;
    }
    ReportNotices(result.unfitCharacters, result.unmappedUnits, result.firstUnmappedOffset,
                  FilterMessage::UnmappedInInput);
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
