#pragma once
// A message of a mail folder, and the two ends of a conversion of folders: what reads the
// messages of an mbox folder or a Maildir in order, and what writes them to one.
#include <optional>
#include "cli/filter_language.h"
#include "cli/folder_part.h"
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/messages/messages.h"
#include "core/text/text.h"

namespace tavelnor {

// Reading a folder failed; what() says why, as the filter reports it after the folder's name.
class FolderReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writing a folder failed; what() is the whole report.
class FolderWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The error "cannot write PATH: REASON".
inline FolderWriteError CannotWriteTo(std::string_view path, std::string_view reason) {
  return FolderWriteError(FilterText(FilterMessage::CannotWriteInto, {path, reason}));
}

// Where a Maildir keeps a message: new/ until a mail program has seen it, then cur/.
enum class MaildirSubfolder { New, Cur };

struct MaildirPlace {
  std::string name;  // the file's name, its flags (":2,S" and so on) included
  MaildirSubfolder subfolder = MaildirSubfolder::New;
};

struct FolderMessage {
  Text fromLine;   // the "From " line that starts it in an mbox, its line break included
  Text message;    // the message itself, its quoted "From " lines given back
  std::optional<MaildirPlace> place;  // read from a Maildir: where it was
  // A large message of a plain folder file: where its bytes lie in the file, to be read there
  // again should it be written as it came, so that the pages of its contents may be given back
  // once they are converted.
  std::optional<FolderRange> inFile;
};

class FolderReader {
 public:
  virtual ~FolderReader() = default;
  // The next message; none after the last. Throws FolderReadError.
  virtual std::optional<FolderMessage> Next() = 0;
  // The message as it came, to be written so: its bytes read again where they lie in the file,
  // or the bytes it holds. Throws FolderReadError.
  virtual Text MessageAsItCame(const FolderMessage& message) { return message.message; }
};

class FolderWriter {
 public:
  virtual ~FolderWriter() = default;
  // Writes `text`, the message made of `source`. Throws FolderWriteError.
  virtual void Write(const FolderMessage& source, TextView text) = 0;
  // Once every message is written: what is still held goes out, and is made to last.
  virtual void Finish() = 0;
};

}  // namespace tavelnor
