#pragma once
// The messages of a mail folder through the MIME conversion, on several threads, written in
// their original order.
#include <cstddef>
#include <functional>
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

// Starts a thread that runs `work`; throws std::system_error when the system gives none.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

// Starts a std::thread.
std::thread StartThread(std::function<void()> work);

// Reads each message from `reader` and gives `writer` the message converted (or, when it
// fails, as it came, with a report on standard error naming its number, Message-ID and
// reason). `jobs` threads convert, as many of them as `startThread` can start (with none, the
// calling thread converts); at most a few messages per thread, and a bounded number of bytes,
// are in flight. Throws FolderReadError when reading fails, FolderWriteError when writing does.
MboxConversion ConvertFolderMessages(FolderReader& reader, FolderWriter& writer,
                                     const MailRoad& road, FilterCode to, unsigned jobs,
                                     MboxProgress* progress,
                                     const ThreadStarter& startThread = StartThread);

}  // namespace tavelnor
