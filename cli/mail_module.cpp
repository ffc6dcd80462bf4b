// The mail module: the --mime, --mbox and --maildir roads, from the input to the exit status,
// behind the one entry the program loads.
#include "cli/mail_module.h"
#include "cli/filter_language.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "cli/byte_io.h"
#include "cli/filter_exit.h"
#include "cli/filter_prompts.h"
#include "cli/filter_reports.h"
#include "cli/folder_bytes.h"
#include "cli/gmime_support.h"
#include "cli/maildir.h"
#include "cli/mbox_filter.h"
#include "cli/mbox_reader.h"
#include "cli/mbox_writer.h"
#include "cli/mime_message.h"
#include "cli/standard_error.h"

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
  if (request.intoPath != nullptr) options.intoPath = request.intoPath;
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

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The folder read is never written: neither the same file or folder under another name, nor
// a folder inside the Maildir read.
void RefuseTheInput(const FilterOptions& options, const std::optional<struct stat>& input) {
  const std::string& into = *options.intoPath;
  struct stat status {};
  if (input && stat(into.c_str(), &status) == 0 && SameFile(status, *input)) {
    throw CannotWriteTo(into, FilterText(FilterMessage::IntoIsTheInput));
  }
  if (options.inputKind == InputKind::Maildir) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(*options.inputPath, error);
    const std::filesystem::path target = std::filesystem::weakly_canonical(into, error);
    const auto [mismatch, unused] =
        std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    if (!folder.empty() && mismatch == folder.end()) {
      throw CannotWriteTo(into, FilterText(FilterMessage::IntoIsTheInput));
    }
  }
}

// An mbox file of --into: a new or empty one, which the filter writes alone.
class IntoFile {
 public:
  explicit IntoFile(const std::string& path)
      : fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666)) {
    if (fd_ < 0) throw CannotWriteTo(path, std::generic_category().message(errno));
    struct stat status {};
    regular_ = fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
    if (regular_ && status.st_size > 0) {
      close(fd_);
      throw CannotWriteTo(path, FilterText(FilterMessage::IntoNotEmpty));
    }
  }
  ~IntoFile() { close(fd_); }
  IntoFile(const IntoFile&) = delete;
  IntoFile& operator=(const IntoFile&) = delete;

  int fd() const { return fd_; }
  // A file, which is synced at the end; not a pipe or a device.
  bool regular() const { return regular_; }

 private:
  int fd_;
  bool regular_ = false;
};

// Where the folder's messages go: standard output, or --into's Maildir or mbox file. A path
// names a Maildir when it is a folder that is there, or ends in "/".
class FolderTarget {
 public:
  explicit FolderTarget(const FilterOptions& options) {
    if (!options.intoPath) {
      writer_ = std::make_unique<MboxWriter>(STDOUT_FILENO,
                                             FilterText(FilterMessage::StandardOutput),
                                             Durability::AsWritten);
      return;
    }
    const std::string& path = *options.intoPath;
    std::error_code error;
    if (path.ends_with('/') || std::filesystem::is_directory(path, error)) {
      writer_ = std::make_unique<MaildirWriter>(path);
      return;
    }
    file_.emplace(path);
    writer_ = std::make_unique<MboxWriter>(
        file_->fd(), path, file_->regular() ? Durability::Synced : Durability::AsWritten);
  }

  FolderWriter& writer() { return *writer_; }

 private:
  std::optional<IntoFile> file_;
  std::unique_ptr<FolderWriter> writer_;
};

// A reader whose first message was taken already, to know the input for a folder before
// anything is written.
class FirstThenRest final : public FolderReader {
 public:
  FirstThenRest(std::optional<FolderMessage> first, FolderReader& rest)
      : first_(std::move(first)), rest_(rest) {}

  std::optional<FolderMessage> Next() override {
    if (!taken_) {
      taken_ = true;
      return std::move(first_);
    }
    return rest_.Next();
  }

 private:
  std::optional<FolderMessage> first_;
  FolderReader& rest_;
  bool taken_ = false;
};

int ConvertFolder(const FilterOptions& options, FilterPrompts& prompts) {
  std::optional<InputFile> input;
  std::optional<FolderBytes> bytes;
  std::unique_ptr<FolderReader> reader;
  std::optional<struct stat> inputStatus;
  std::optional<MboxProgress> progress;
  std::optional<FirstThenRest> messages;
  try {
    if (options.inputKind == InputKind::Maildir) {
      reader = std::make_unique<MaildirReader>(*options.inputPath);
    } else {
      input.emplace(options.inputPath);
      bytes.emplace(input->fd());
      reader = std::make_unique<MboxReader>(*bytes);
    }
    const std::string inputName = options.inputPath.value_or("");
    struct stat status {};
    if (input ? fstat(input->fd(), &status) == 0 : stat(inputName.c_str(), &status) == 0) {
      inputStatus = status;
    }
    if (isatty(STDERR_FILENO)) {
      progress.emplace(input ? input->RegularFileSize() : std::nullopt);
    }
    messages.emplace(reader->Next(), *reader);
  } catch (const std::system_error& error) {
    return CannotRead(options, error);
  } catch (const FolderReadError& error) {
    return CannotRead(options, error.what());
  }
  try {
    if (options.intoPath) RefuseTheInput(options, inputStatus);
    FolderTarget target(options);
    const MboxConversion conversion =
        ConvertFolderMessages(*messages, target.writer(), MailRoadOf(options, prompts),
                              options.to, options.jobs.value_or(ProcessorCount()),
                              progress ? &*progress : nullptr);
    if (bytes) {
      if (const InputChange change = bytes->Change(); change != InputChange::None) {
        return InputChanged(options, change);
      }
    }
    return conversion.failed > 0 || conversion.damaged > 0 ? ExitNotConverted : ExitConverted;
  } catch (const FolderReadError& error) {
    return CannotRead(options, error.what());
  } catch (const FolderWriteError& error) {
    ReportOnStandardError(error.what());
    return ExitNotConverted;
  }
}

bool IsFolder(TextView input) { return input.starts_with("From "); }

int ConvertMessage(TextView message, const FilterOptions& options, FilterPrompts& prompts) {
  if (IsFolder(message)) {
    ReportOnStandardError(FilterText(FilterMessage::MimeOnFolder));
    return ExitNotConverted;
  }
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
                converted.utf8.firstUnmappedOffset, FilterMessage::UnmappedInMessage);
  for (const std::string& fault : converted.faults) {
    ReportOnStandardError(MessageName(1, converted.messageId) + ": " + fault);
  }
  return converted.faults.empty() ? ExitConverted : ExitNotConverted;
}

int Convert(const MailRequest* request) noexcept {
  try {
    // Before any thread and any output, so that what the libraries do as they start is
    // undone once.
    StartGMime();
    const FilterOptions options = OptionsOf(*request);
    FilterPrompts prompts(options.assumeHangulOnly);
    return options.inputKind == InputKind::MimeMessage
               ? ConvertMessage(TextView(request->message, request->messageSize), options,
                                prompts)
               : ConvertFolder(options, prompts);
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
