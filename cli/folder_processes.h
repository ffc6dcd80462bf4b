#pragma once
// A plain mbox folder file converted by processes of the filter's own. Threads of one process
// share GLib's type system and the locks its objects take as they are made and freed, which
// GMime does many times for every message: past a few threads they wait on each other more
// than they convert. Processes share none of it. Each converts ranges of the file in turn,
// read where they lie, and hands back the folder it made of them, which is written in order.
#include <optional>
#include <stdexcept>

#include "cli/filter_options.h"
#include "cli/folder_part.h"
#include "cli/mail_road.h"
#include "cli/mbox_filter.h"
#include "cli/mbox_progress.h"
#include "cli/mbox_writer.h"

namespace tavelnor {

// A converting process ended before its work was done (killed, or out of memory); what() is
// the whole report.
class ConverterEnded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Converts the messages of `range` of the plain folder file `fd` on up to `processes`
// processes into `writer`, with the reports on standard error, as ConvertFolderMessages does.
// None, with nothing written, when the system starts no process (a limit on processes).
// Throws FolderReadError, FolderWriteError and ConverterEnded.
std::optional<MboxConversion> ConvertFolderOnProcesses(int fd, FolderRange range,
                                                       MboxWriter& writer, const MailRoad& road,
                                                       FilterCode to, unsigned processes,
                                                       MboxProgress* progress);

}  // namespace tavelnor
