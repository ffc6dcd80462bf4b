#include "cli/mbox_writer.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <utility>

#include "cli/byte_io.h"
#include "cli/from_quoting.h"

namespace tavelnor {
namespace {

// Output is gathered into writes of about this size.
constexpr std::size_t kWriteSize = MboxEntryPieceSize;

// The line break the message uses: that of its first line (the "From " line's when it has one).
TextView LineBreakOf(TextView fromLine, TextView text) {
  const TextView first = fromLine.empty() ? text : fromLine;
  const std::size_t end = first.find('\n');
  return end != TextView::npos && end > 0 && first[end - 1] == '\r' ? CrLf : TextView("\n");
}

// What goes before a message's text in a folder, and after it.
void AppendEntryStart(Text& folder, const FolderMessage& source, TextView lineBreak) {
  folder.append(source.fromLine);
  if (!source.fromLine.ends_with('\n')) folder.append(lineBreak);
}

void AppendEntryEnd(Text& folder, TextView text, TextView lineBreak) {
  if (!text.empty() && !text.ends_with('\n')) folder.append(lineBreak);
  folder.append(lineBreak);
}

}  // namespace

MboxWriter::MboxWriter(int fd, std::string name, Durability durability)
    : fd_(fd), name_(std::move(name)), durability_(durability) {}

void AppendMboxEntry(Text& folder, const FolderMessage& source, TextView text,
                     const std::function<void(Text& folder)>& full) {
  const TextView lineBreak = LineBreakOf(source.fromLine, text);
  AppendEntryStart(folder, source, lineBreak);
  // A large text is quoted a stretch of whole lines at a time, which `full` may take away.
  for (TextView rest = text; !rest.empty();) {
    const std::size_t lineEnd =
        rest.size() > MboxEntryPieceSize ? rest.find('\n', MboxEntryPieceSize) : rest.npos;
    const std::size_t size = lineEnd == TextView::npos ? rest.size() : lineEnd + 1;
    AppendQuotingFromLines(folder, rest.substr(0, size));
    rest.remove_prefix(size);
    if (full && folder.size() >= MboxEntryPieceSize) full(folder);
  }
  AppendEntryEnd(folder, text, lineBreak);
  if (full && folder.size() >= MboxEntryPieceSize) full(folder);
}

void MboxWriter::Write(const FolderMessage& source, TextView text) {
  AppendMboxEntry(pending_, source, text, [this](Text&) { Flush(); });
}

void MboxWriter::WriteEntries(TextView entries) {
  if (pending_.size() + entries.size() >= kWriteSize) {
    Flush();
    WriteOut(entries);
    return;
  }
  pending_.append(entries);
}

void MboxWriter::WriteOut(TextView bytes) {
  try {
    WriteWhole(fd_, bytes);
  } catch (const std::system_error& error) {
    throw CannotWriteTo(name_, error.code().message());
  }
}

void MboxWriter::Flush() {
  WriteOut(pending_);
  pending_.clear();
}

void MboxWriter::Finish() {
  Flush();
  if (durability_ == Durability::Synced && fsync(fd_) != 0) {
    throw CannotWriteTo(name_, std::generic_category().message(errno));
  }
}

Text MadeFromLine(long long seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char date[64];
  const std::size_t size = std::strftime(date, sizeof date, "%a %b %e %H:%M:%S %Y", &parts);
  return Text("From MAILER-DAEMON ").append(date, size).append("\n");
}

}  // namespace tavelnor
