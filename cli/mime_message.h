#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/filter_options.h"
#include "cli/mail_road.h"
#include "cli/run_filter.h"
#include "core/ks_to_utf8.h"
#include "core/text.h"

namespace tavelnor {

struct ConvertedMessage {
  Text text;                           // in the output code, when converted
  std::size_t unfitCharacters = 0;     // characters of its Unicode texts that became "?"
  Utf8Counts utf8;                     // UTF-8 output: its units that became U+FFFD
  std::vector<std::string> notes;      // what else to say of it on standard error
  std::optional<std::string> failure;  // why the message was not converted
  std::string messageId;               // its Message-ID without the angle brackets, or empty
};

// One message (RFC 5322 with MIME) as readable text in `to`: its header fields with their
// encoded words decoded, an empty line, then every part in order: a text/plain part's body
// decoded by its transfer encoding and taken through the road by its charset and the body
// mode, any other part (and a text/plain attachment) as one line with its type, file name and
// size; an attached message as its header fields and parts. The lines end as the message's
// first line ends (CR LF or LF). Never throws: a failure gives its reason instead.
ConvertedMessage ConvertMimeMessage(TextView message, const MailRoad& road, FilterCode to);

}  // namespace tavelnor
