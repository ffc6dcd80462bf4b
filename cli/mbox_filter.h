#pragma once
// The messages of a mail folder through the MIME conversion, on several threads, written in
// their original order.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "cli/filter_options.h"
#include "cli/folder_message.h"
#include "cli/mail_road.h"
#include "cli/mbox_progress.h"

namespace tavelnor {

struct MboxConversion {
  std::size_t messages = 0;
  std::size_t failed = 0;
  std::size_t damaged = 0;  // written with a part lost or left as it came
};

// What the conversion says of a message on standard error, or wherever it is gathered.
class MessageReports {
 public:
  virtual ~MessageReports() = default;
  // `rest` of what is said of message `number` (from 1), whose Message-ID is `messageId`.
  virtual void Report(std::size_t number, std::string_view messageId, std::string_view rest) = 0;
};

// "message N (Message-ID <id>)" or "message N (no Message-ID)", then `rest`.
std::string MessageReport(std::size_t number, std::string_view messageId, std::string_view rest);

// Starts a thread that runs `work`; throws std::system_error when the system gives none.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

// Starts a std::thread.
std::thread StartThread(std::function<void()> work);

// Reads each message from `reader` and gives `writer` the message converted (or, when it
// fails, as it came, with a report on standard error naming its number, Message-ID and
// reason; to `reports` when given). `jobs` threads convert, as many of them as `startThread`
// can start (with none, the calling thread converts); at most a few batches of messages per
// thread, and a bounded number of bytes, are in flight. Throws FolderReadError when reading fails, FolderWriteError when writing does.
MboxConversion ConvertFolderMessages(FolderReader& reader, FolderWriter& writer,
                                     const MailRoad& road, FilterCode to, unsigned jobs,
                                     MboxProgress* progress, MessageReports* reports = nullptr,
                                     const ThreadStarter& startThread = StartThread);

}  // namespace tavelnor
