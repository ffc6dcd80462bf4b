// The mail module: the --mime and --mbox roads, from the input to the exit status, behind the
// one entry the program loads.
#include "cli/mail_module.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "cli/byte_io.h"
#include "cli/filter_exit.h"
#include "cli/filter_prompts.h"
#include "cli/filter_reports.h"
#include "cli/mbox_filter.h"
#include "cli/mbox_reader.h"
#include "cli/mime_message.h"
#include "cli/standard_error.h"
#include "core/messages.h"

namespace tavelnor {
namespace {

FilterOptions OptionsOf(const MailRequest& request) {
  FilterOptions options;
  options.inputKind = request.inputKind;
  if (request.inputPath != nullptr) options.inputPath = request.inputPath;
  options.to = request.to;
  options.conversionMode = request.bodyMode;
  options.assumeHangulOnly = request.assumeHangulOnly;
  options.convDatPath = request.convDatPath;
  if (request.jobs > 0) options.jobs = request.jobs;
  options.rewrite = request.rewrite;
  return options;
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
                  .prompts = &prompts,
                  .utf8Output = options.to.utf8,
                  .rewrite = options.rewrite};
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
    return conversion.failed > 0 || conversion.damaged > 0 ? ExitNotConverted : ExitConverted;
  } catch (const MboxReadError& error) {
    return CannotRead(options, error);
  } catch (const std::system_error& error) {
    return CannotWrite(error);
  }
}

int ConvertMessage(TextView message, const FilterOptions& options, FilterPrompts& prompts) {
  const ConvertedMessage converted =
      ConvertMailMessage(message, MailRoadOf(options, prompts), options.to);
  if (converted.failure) {
    ReportOnStandardError(*converted.failure);
    return ExitNotConverted;
  }
  for (const std::string& note : converted.notes) ReportOnStandardError(note);
  try {
    WriteWhole(STDOUT_FILENO, converted.text);
  } catch (const std::system_error& error) {
    return CannotWrite(error);
  }
  ReportNotices(converted.unfitCharacters, converted.utf8.unmappedCount,
                converted.utf8.firstUnmappedOffset, messages::FilterUnmappedInMessageEnd);
  for (const std::string& fault : converted.faults) {
    ReportOnStandardError(MessageName(1, converted.messageId) + ": " + fault);
  }
  return converted.faults.empty() ? ExitConverted : ExitNotConverted;
}

int Convert(const MailRequest* request) noexcept {
  try {
    const FilterOptions options = OptionsOf(*request);
    FilterPrompts prompts(options.assumeHangulOnly);
    return options.inputKind == InputKind::Mbox
               ? ConvertFolder(options, prompts)
               : ConvertMessage(TextView(request->message, request->messageSize), options,
                                prompts);
  } catch (...) {
    // A conversion error, a table file that cannot serve, or memory exhausted anywhere before
    // the output; none of them leaves the module.
    ReportOnStandardError(CurrentErrorReport());
    return ExitNotConverted;
  }
}

}  // namespace
}  // namespace tavelnor

extern "C" [[gnu::visibility("default")]] const tavelnor::MailModule tavelnor_mail_module = {
    .interfaceVersion = tavelnor::MailInterfaceVersion,
    .requestSize = sizeof(tavelnor::MailRequest),
    .convert = &tavelnor::Convert};
