#pragma once
// The messages of an mbox folder through the MIME conversion, on several threads, written in
// their original order.
#include <cstddef>

#include "cli/filter_options.h"
#include "cli/mail_road.h"
#include "cli/mbox_progress.h"

namespace tavelnor {

struct MboxConversion {
  std::size_t messages = 0;
  std::size_t failed = 0;
  std::size_t damaged = 0;  // written with a part lost or left as it came
};

// Reads the folder from `input` and writes each message to `output`: its "From " line, the
// message converted (or, when it fails, as it came, with a report on standard error naming
// its number, Message-ID and reason), and its empty line. `jobs` threads convert; at most a
// few messages per thread, and a bounded number of bytes, are in flight. Throws
// MboxReadError when reading fails, std::system_error when writing does.
MboxConversion ConvertMbox(int input, int output, const MailRoad& road, FilterCode to,
                           unsigned jobs, MboxProgress* progress);

}  // namespace tavelnor
