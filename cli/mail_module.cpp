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
#include "cli/folder_part.h"
#include "cli/folder_processes.h"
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
  if (request.partNumber > 0) {
    options.part = FolderPartChoice{.number = request.partNumber, .count = request.partCount};
  }
  return options;
}

// The processors this process may run on.
unsigned ProcessorCount() {
  cpu_set_t processors;
  // Counts the affinity mask, not the machine: a process pinned to 2 of 16 processors gets 2. If
  // the mask cannot be read, one thread still does the work.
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
      writer_ = MboxWriterOf(std::make_unique<MboxWriter>(
          STDOUT_FILENO, FilterText(FilterMessage::StandardOutput), Durability::AsWritten));
      return;
    }
    const std::string& path = *options.intoPath;
    std::error_code error;
    if (path.ends_with('/') || std::filesystem::is_directory(path, error)) {
      writer_ = std::make_unique<MaildirWriter>(path);
      return;
    }
    file_ = std::make_unique<IntoFile>(path);
    writer_ = MboxWriterOf(std::make_unique<MboxWriter>(
        file_->fd(), path, file_->regular() ? Durability::Synced : Durability::AsWritten));
  }


  FolderWriter& writer() { return *writer_; }
  // The writer of an mbox folder; none for a Maildir.
  MboxWriter* mboxWriter() { return mboxWriter_; }

 private:
  std::unique_ptr<FolderWriter> MboxWriterOf(std::unique_ptr<MboxWriter> writer) {
    mboxWriter_ = writer.get();
    return writer;
  }

  std::unique_ptr<IntoFile> file_;
  std::unique_ptr<FolderWriter> writer_;
  MboxWriter* mboxWriter_ = nullptr;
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

// The bytes of a folder file that can be read from any point, from the file's offset to its
// end; none for a pipe, a terminal, or a compressed file, which are read as they come.
std::optional<FolderRange> PlainFolderFile(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const off_t offset = lseek(fd, 0, SEEK_CUR);
  if (offset < 0 || offset > status.st_size) return std::nullopt;
  char start[CompressionMagicSize];
  const ssize_t count = pread(fd, start, sizeof start, offset);
  if (count < 0 || CompressionOf(TextView(start, static_cast<std::size_t>(count))) !=
                       Compression::None) {
    return std::nullopt;
  }
  return FolderRange{.begin = static_cast<std::uint64_t>(offset),
                     .end = static_cast<std::uint64_t>(status.st_size)};
}

int ConvertFolder(const FilterOptions& options, FilterPrompts& prompts) {
  std::optional<InputFile> input;
  std::optional<FolderRange> range;  // of a plain folder file: what is converted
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
      range = PlainFolderFile(input->fd());
      if (options.part) {
        if (!range) {
          CannotRead(options, FilterText(FilterMessage::PartNeedsAFile));
          return ExitUsage;
        }
        range = MessagesBeginningIn(input->fd(), *range, options.part->number - 1,
                                    options.part->count);
      }
      if (range) {
        bytes.emplace(input->fd(), *range);
      } else {
        bytes.emplace(input->fd());
      }
      reader = std::make_unique<MboxReader>(*bytes);
    }
    const std::string inputName = options.inputPath.value_or("");
    struct stat status {};
    if (input ? fstat(input->fd(), &status) == 0 : stat(inputName.c_str(), &status) == 0) {
      inputStatus = status;
    }
    if (isatty(STDERR_FILENO)) {
      progress.emplace(range ? std::optional<std::size_t>(range->end - range->begin)
                             : std::nullopt);
    }
    // Whether the input is a folder is known before anything is written: of a folder file by
    // its first bytes, of anything else by its first message.
    if (range) {
      if (!BeginsWithMessage(input->fd(), *range)) {
        throw FolderReadError(FilterText(FilterMessage::NotAFolder));
      }
    } else {
      messages.emplace(reader->Next(), *reader);
    }
  } catch (const std::system_error& error) {
    return CannotRead(options, error);
  } catch (const FolderReadError& error) {
    return CannotRead(options, error.what());
  }
  try {
    if (options.intoPath) RefuseTheInput(options, inputStatus);
    FolderTarget target(options);
    const MailRoad road = MailRoadOf(options, prompts);
    const unsigned jobs = options.jobs.value_or(ProcessorCount());
    MboxProgress* const progressLine = progress ? &*progress : nullptr;
    // A plain folder file into an mbox folder is converted on processes, which share no
    // locks; the rest on threads, as is a folder when the system starts no process.
    std::optional<MboxConversion> conversion;
    if (range && jobs > 1 && target.mboxWriter() != nullptr) {
      conversion = ConvertFolderOnProcesses(input->fd(), *range, *target.mboxWriter(), road,
                                            options.to, jobs, progressLine);
    }
    if (!conversion) {
      FolderReader& source = messages ? static_cast<FolderReader&>(*messages) : *reader;
      conversion =
          ConvertFolderMessages(source, target.writer(), road, options.to, jobs, progressLine);
    }
    if (bytes) {
      if (const InputChange change = bytes->Change(); change != InputChange::None) {
        return InputChanged(options, change);
      }
    }
    return conversion->failed > 0 || conversion->damaged > 0 ? ExitNotConverted : ExitConverted;
  } catch (const FolderReadError& error) {
    return CannotRead(options, error.what());
  } catch (const FolderWriteError& error) {
    ReportOnStandardError(error.what());
    return ExitNotConverted;
  } catch (const ConverterEnded& error) {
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
  MailRoad road = MailRoadOf(options, prompts);
  road.releasesContents = true;
  const ConvertedMessage converted = ConvertMailMessage(message, road, options.to);
  if (converted.failure) {
    ReportOnStandardError(*converted.failure);
    return ExitNotConverted;
  }
  for (const std::string& note : converted.notes) ReportOnStandardError(note);
  try {
    for (const Text& piece : converted.pieces) WriteWhole(STDOUT_FILENO, piece);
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

// C linkage keeps the name unmangled for dlsym, and default visibility exports it even from a
// build that hides its symbols.
extern "C" [[gnu::visibility("default")]] const tavelnor::MailModule tavelnor_mail_module = {
    .interfaceVersion = tavelnor::MailInterfaceVersion,
    .requestSize = sizeof(tavelnor::MailRequest),
    .convert = &tavelnor::Convert};
