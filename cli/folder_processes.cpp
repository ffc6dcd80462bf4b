#include "cli/folder_processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "cli/byte_io.h"
#include "cli/filter_exit.h"
#include "cli/filter_reports.h"
#include "cli/folder_bytes.h"
#include "cli/mbox_reader.h"
#include "cli/standard_error.h"
#include "core/messages.h"

namespace tavelnor {
namespace {

// The ranges a folder is cut into: at least this many per process, so that one that is slow
// to convert holds the others up little; none larger than a few megabytes, which a process
// holds converted until it is written; none smaller than a block of reading.
constexpr std::uint64_t kRangesPerProcess = 8;
constexpr std::uint64_t kLargestRange = std::uint64_t{4} << 20;
constexpr std::uint64_t kSmallestRange = std::uint64_t{1} << 20;
// Ranges handed to a process ahead of the one it converts, so that it never waits for work.
constexpr std::uint64_t kRangesAhead = 2;
constexpr int kPipeSize = 1 << 20;

// What a process hands back for a range: this, its reports, then its folder.
struct RangeHeader {
  std::uint64_t readFailed = 0;   // then the reports are the reason
  std::uint64_t messages = 0;
  std::uint64_t failed = 0;
  std::uint64_t reportsSize = 0;
  std::uint64_t folderSize = 0;
};

void AppendNumber(Text& out, std::uint64_t number) {
  out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

std::uint64_t TakeNumber(TextView& in) {
  std::uint64_t number = 0;
  std::memcpy(&number, in.data(), sizeof number);
  in.remove_prefix(sizeof number);
  return number;
}

TextView TakeBytes(TextView& in, std::uint64_t size) {
  const TextView bytes = in.substr(0, size);
  in.remove_prefix(size);
  return bytes;
}

// The reports of a range, gathered to be said by the process that writes, which numbers its
// messages within the folder.
class GatheredReports final : public MessageReports {
 public:
  explicit GatheredReports(Text& bytes) : bytes_(bytes) {}

  void Report(std::size_t number, std::string_view messageId, std::string_view rest) override {
    AppendNumber(bytes_, number);
    AppendNumber(bytes_, messageId.size());
    AppendNumber(bytes_, rest.size());
    bytes_.append(messageId).append(rest);
  }

 private:
  Text& bytes_;
};

// The folder made of a range, in memory.
class GatheredFolder final : public FolderWriter {
 public:
  explicit GatheredFolder(Text& folder) : folder_(folder) {}

  void Write(const FolderMessage& source, TextView text) override {
    AppendMboxEntry(folder_, source, text);
  }
  void Finish() override {}

 private:
  Text& folder_;
};

// Reads `size` bytes; false at the end of the pipe before them.
bool ReadExactly(int fd, char* into, std::size_t size) {
  while (size > 0) {
    const ssize_t count = read(fd, into, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    into += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

// Converts ranges and hands back what was made of each. Its memory is kept from one range to
// the next, as fresh pages cost the system more than the copying into them.
class RangeConverter {
 public:
  RangeConverter(int fd, const MailRoad& road, FilterCode to) : fd_(fd), road_(road), to_(to) {}

  // Throws std::system_error when the results cannot be written.
  void Convert(FolderRange range, int results) {
    RangeHeader header;
    reports_.clear();
    folder_.clear();
    try {
      FolderBytes bytes(fd_, range);
      MboxReader reader(bytes);
      GatheredReports reports(reports_);
      GatheredFolder folder(folder_);
      const MboxConversion counts =
          ConvertFolderMessages(reader, folder, road_, to_, 1, nullptr, &reports);
      header.messages = counts.messages;
      header.failed = counts.failed;
    } catch (const FolderReadError& error) {
      header.readFailed = 1;
      reports_ = error.what();
      folder_.clear();
    }
    header.reportsSize = reports_.size();
    header.folderSize = folder_.size();
    WriteWhole(results, TextView(reinterpret_cast<const char*>(&header), sizeof header));
    WriteWhole(results, reports_);
    WriteWhole(results, folder_);
  }

 private:
  int fd_;
  const MailRoad& road_;
  FilterCode to_;
  Text reports_;
  Text folder_;
};

struct Converter {
  pid_t pid = -1;
  int work = -1;     // the parent writes the numbers of the ranges to convert
  int results = -1;  // the parent reads what was made of them
};

// The life of a converting process: each range it is given, converted and handed back, until
// the parent closes its pipe.
[[noreturn]] void Serve(int fd, FolderRange whole, std::uint64_t ranges, const Converter& self,
                        const MailRoad& road, FilterCode to) {
  RangeConverter converter(fd, road, to);
  std::uint64_t index = 0;
  while (ReadExactly(self.work, reinterpret_cast<char*>(&index), sizeof index)) {
    try {
      converter.Convert(MessagesBeginningIn(fd, whole, index, ranges), self.results);
    } catch (...) {
      // Memory exhausted, the range's bounds unreadable or the parent gone: the parent, if
      // there, tells of it.
      _exit(ExitNotConverted);
    }
  }
  _exit(ExitConverted);
}

class Converters {
 public:
  Converters() = default;
  ~Converters() {
    for (Converter& converter : converters_) {
      close(converter.work);
      close(converter.results);
    }
    // Any still converting when the writing stopped (a failure) has nothing left to do.
    if (!finished_) {
      for (const Converter& converter : converters_) kill(converter.pid, SIGTERM);
    }
    for (const Converter& converter : converters_) waitpid(converter.pid, nullptr, 0);
  }
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;

  // Starts up to `count` processes; as many as the system gives.
  void Start(unsigned count, int fd, FolderRange whole, std::uint64_t ranges,
             const MailRoad& road, FilterCode to) {
    for (unsigned started = 0; started < count; ++started) {
      // The work goes through a socket, which a process that ended fails to take without a
      // signal; the results through a pipe, whose reader only the parent is.
      int work[2];
      int results[2];
      if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, work) != 0) return;
      if (pipe2(results, O_CLOEXEC) != 0) {
        close(work[0]);
        close(work[1]);
        return;
      }
      const pid_t pid = fork();
      if (pid < 0) {
        for (const int end : {work[0], work[1], results[0], results[1]}) close(end);
        return;
      }
      if (pid == 0) {
        // The pipes of the processes before it are theirs and the parent's alone, so that
        // each sees the end of its work when the parent closes it.
        for (const Converter& other : converters_) {
          close(other.work);
          close(other.results);
        }
        close(work[1]);
        close(results[0]);
        Serve(fd, whole, ranges, Converter{.work = work[0], .results = results[1]}, road, to);
      }
      close(work[0]);
      close(results[1]);
      // A range's folder in fewer, larger pieces, where the system allows.
      fcntl(results[0], F_SETPIPE_SZ, kPipeSize);
      converters_.push_back(Converter{.pid = pid, .work = work[1], .results = results[0]});
    }
  }

  std::size_t size() const { return converters_.size(); }
  const Converter& operator[](std::size_t index) const { return converters_[index]; }
  void Finished() { finished_ = true; }

 private:
  std::vector<Converter> converters_;
  bool finished_ = false;
};

void HandRange(const Converter& converter, std::uint64_t index) {
  ssize_t sent = 0;
  do {
    sent = send(converter.work, &index, sizeof index, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent != static_cast<ssize_t>(sizeof index)) {
    throw ConverterEnded(std::string(messages::FilterConverterEnded));
  }
}

void ReadFromConverter(const Converter& converter, char* into, std::size_t size) {
  if (!ReadExactly(converter.results, into, size)) {
    throw ConverterEnded(std::string(messages::FilterConverterEnded));
  }
}

// Reads the header of what a process made of a range, and its reports into `reports`.
RangeHeader ReadRangeStart(const Converter& converter, Text& reports) {
  RangeHeader header;
  ReadFromConverter(converter, reinterpret_cast<char*>(&header), sizeof header);
  reports.resize(header.reportsSize);
  ReadFromConverter(converter, reports.data(), reports.size());
  if (header.readFailed != 0) throw FolderReadError(reports);
  return header;
}

// Then its folder, which goes to `writer` a piece at a time through `piece`.
void CopyRangeFolder(const Converter& converter, std::uint64_t size, Text& piece,
                     MboxWriter& writer) {
  while (size > 0) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, piece.size()));
    ReadFromConverter(converter, piece.data(), count);
    writer.WriteEntries(TextView(piece).substr(0, count));
    size -= count;
  }
}

// Says the reports of a range, its messages numbered after `before` messages.
void SayReports(TextView reports, std::size_t before, MboxProgress* progress) {
  while (!reports.empty()) {
    const std::uint64_t number = TakeNumber(reports);
    const std::uint64_t idSize = TakeNumber(reports);
    const std::uint64_t restSize = TakeNumber(reports);
    const TextView id = TakeBytes(reports, idSize);
    const TextView rest = TakeBytes(reports, restSize);
    if (progress != nullptr) progress->Clear();
    ReportOnStandardError(MessageReport(before + number, id, rest));
  }
}

}  // namespace

std::optional<MboxConversion> ConvertFolderOnProcesses(int fd, FolderRange range,
                                                       MboxWriter& writer, const MailRoad& road,
                                                       FilterCode to, unsigned processes,
                                                       MboxProgress* progress) {
  const std::uint64_t size = range.end - range.begin;
  const std::uint64_t ranges = std::clamp<std::uint64_t>(
      std::max(size / kLargestRange, std::uint64_t{processes} * kRangesPerProcess), 1,
      std::max<std::uint64_t>(size / kSmallestRange, 1));
  Converters converters;
  converters.Start(static_cast<unsigned>(std::min<std::uint64_t>(processes, ranges)), fd, range,
                   ranges, road, to);
  if (converters.size() == 0) return std::nullopt;
  const std::uint64_t count = converters.size();
  const auto converterOf = [&](std::uint64_t index) -> const Converter& {
    return converters[index % count];
  };
  std::uint64_t handed = 0;
  for (; handed < std::min(ranges, count * kRangesAhead); ++handed) {
    HandRange(converterOf(handed), handed);
  }

  MboxConversion counts;
  Text reports;
  Text piece(kPipeSize, '\0');
  for (std::uint64_t index = 0; index < ranges; ++index) {
    const Converter& converter = converterOf(index);
    const RangeHeader header = ReadRangeStart(converter, reports);
    SayReports(reports, counts.messages, progress);
    CopyRangeFolder(converter, header.folderSize, piece, writer);
    if (handed < ranges) {
      HandRange(converterOf(handed), handed);
      ++handed;
    }
    counts.messages += header.messages;
    counts.failed += header.failed;
    if (progress != nullptr) {
      progress->Update(counts.messages, static_cast<std::size_t>(size / ranges * (index + 1)));
    }
  }
  converters.Finished();
  writer.Finish();
  if (progress != nullptr) progress->Clear();
  return counts;
}

}  // namespace tavelnor
