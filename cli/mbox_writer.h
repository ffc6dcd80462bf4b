#pragma once
// An mbox folder written to a file descriptor: each message after its "From " line, its body
// lines that begin "From " (after any ">") quoted with one ">" more, and an empty line after
// it, so that the folder splits back into the messages written.
#include <cstddef>
#include <functional>
#include <string>

#include "cli/folder_message.h"
#include "core/text/text.h"

namespace tavelnor {

// Whether Finish waits for the folder to be on its disk: a file of the filter's own is; standard
// output, whatever it is, is its reader's.
enum class Durability { AsWritten, Synced };

class MboxWriter final : public FolderWriter {
 public:
  // Writes to `fd`, which stays open and owned by the caller; `name` is what a report of a
  // write that fails names ("standard output", or the file's path).
  MboxWriter(int fd, std::string name, Durability durability);

  void Write(const FolderMessage& source, TextView text) override;
  // Writes messages that AppendMboxEntry made.
  void WriteEntries(TextView entries);
  void Finish() override;

 private:
  void WriteOut(TextView bytes);
  void Flush();

  int fd_;
  std::string name_;
  Durability durability_;
  Text pending_;
};

// Appends to `folder` the message `text` made of `source` as an mbox folder holds it: its
// "From " line, its text quoted, and an empty line. Whenever `folder` holds a piece of
// MboxEntryPieceSize bytes or more, `full` (when given) is called, and may take it away, so
// that a large message is never copied whole.
inline constexpr std::size_t MboxEntryPieceSize = std::size_t{1} << 20;
void AppendMboxEntry(Text& folder, const FolderMessage& source, TextView text,
                     const std::function<void(Text& folder)>& full = nullptr);

// The "From " line of a message that came without one (from a Maildir): its sender unknown,
// and the time `seconds` since the epoch, as mbox folders give it.
Text MadeFromLine(long long seconds);

}  // namespace tavelnor
