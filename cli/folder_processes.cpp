#include "cli/filter_language.h"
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
#include "core/messages/messages.h"

namespace tavelnor {
namespace {

// The ranges a folder is cut into: at least this many per process, so that one that is slow
// to convert holds the others up little; none larger than a few megabytes, which a process
// holds converted until it is written (but for a large message, which goes as it is made);
// none smaller than a block of reading.
constexpr std::uint64_t kRangesPerProcess = 8;
constexpr std::uint64_t kLargestRange = std::uint64_t{4} << 20;
constexpr std::uint64_t kSmallestRange = std::uint64_t{1} << 20;
// Ranges handed to a process ahead of the one it converts, so that it never waits for work.
constexpr std::uint64_t kRangesAhead = 2;
constexpr int kPipeSize = 1 << 20;

// A message whose converted text is this large is handed back in pieces as it is written,
// not held converted a second time.
constexpr std::size_t kHandedAsWritten = std::size_t{8} << 20;

// What a process hands back for a range: pieces, each a header and its bytes, the last of
// them End or ReadFailed.
enum class PieceKind : std::uint64_t { Reports, Folder, End, ReadFailed };
struct PieceHeader {
  PieceKind kind = PieceKind::End;
  std::uint64_t size = 0;      // of the bytes after it: reports, folder, or the reason
  std::uint64_t messages = 0;  // End: the range's messages
  std::uint64_t failed = 0;    // and those written as they came
  std::uint64_t damaged = 0;   // and those written with a part lost or left as it came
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

// Writes a piece to the parent. Throws std::system_error.
void HandPiece(int results, PieceHeader header, TextView bytes) {
  header.size = bytes.size();
  WriteWhole(results, TextView(reinterpret_cast<const char*>(&header), sizeof header));
  WriteWhole(results, bytes);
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

// The folder made of a range, held to be handed back at its end. A large message goes at
// once, in pieces as it is written, the messages held before it in its first piece.
class GatheredFolder final : public FolderWriter {
 public:
  GatheredFolder(Text& folder, int results) : folder_(folder), results_(results) {}

  void Write(const FolderMessage& source, TextView text) override {
    if (text.size() < kHandedAsWritten) {
      AppendMboxEntry(folder_, source, text);
      return;
    }
    AppendMboxEntry(folder_, source, text, [this](Text& piece) {
      HandPiece(results_, PieceHeader{.kind = PieceKind::Folder}, piece);
      piece.clear();
    });
  }
  void Finish() override {}

 private:
  Text& folder_;
  int results_;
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
    reports_.clear();
    folder_.clear();
    GatheredFolder folder(folder_, results);
    PieceHeader end{.kind = PieceKind::End};
    try {
      FolderBytes bytes(fd_, range);
      MboxReader reader(bytes);
      GatheredReports reports(reports_);
      const MboxConversion counts =
          ConvertFolderMessages(reader, folder, road_, to_, 1, nullptr, &reports);
      end.messages = counts.messages;
      end.failed = counts.failed;
      end.damaged = counts.damaged;
    } catch (const FolderReadError& error) {
      HandPiece(results, PieceHeader{.kind = PieceKind::ReadFailed}, error.what());
      return;
    }
    if (!reports_.empty()) HandPiece(results, PieceHeader{.kind = PieceKind::Reports}, reports_);
    if (!folder_.empty()) HandPiece(results, PieceHeader{.kind = PieceKind::Folder}, folder_);
    HandPiece(results, end, {});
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
    throw ConverterEnded(FilterText(FilterMessage::ConverterEnded));
  }
}

void ReadFromConverter(const Converter& converter, char* into, std::size_t size) {
  if (!ReadExactly(converter.results, into, size)) {
    throw ConverterEnded(FilterText(FilterMessage::ConverterEnded));
  }
}

// Copies `size` bytes of a piece of folder to `writer` a block at a time through `block`.
void CopyFolderPiece(const Converter& converter, std::uint64_t size, Text& block,
                     MboxWriter& writer) {
  while (size > 0) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, block.size()));
    ReadFromConverter(converter, block.data(), count);
    writer.WriteEntries(TextView(block).substr(0, count));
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
  Text bytes;
  Text block(kPipeSize, '\0');
  for (std::uint64_t index = 0; index < ranges; ++index) {
    const Converter& converter = converterOf(index);
    PieceHeader piece;
    do {
      ReadFromConverter(converter, reinterpret_cast<char*>(&piece), sizeof piece);
      if (piece.kind == PieceKind::Folder) {
        CopyFolderPiece(converter, piece.size, block, writer);
        continue;
      }
      bytes.resize(piece.size);
      ReadFromConverter(converter, bytes.data(), bytes.size());
      if (piece.kind == PieceKind::ReadFailed) throw FolderReadError(bytes);
      if (piece.kind == PieceKind::Reports) SayReports(bytes, counts.messages, progress);
    } while (piece.kind != PieceKind::End);
    if (handed < ranges) {
      HandRange(converterOf(handed), handed);
      ++handed;
    }
    counts.messages += piece.messages;
    counts.failed += piece.failed;
    counts.damaged += piece.damaged;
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
