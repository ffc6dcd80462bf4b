#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/filter_options.h"
#include "cli/mail_road.h"
#include "cli/run_filter.h"
#include "core/unicode/ks_to_utf8.h"
#include "core/text/text.h"

namespace tavelnor {

struct ConvertedMessage {
  // In the output code, when converted: pieces written one after another, so that a large body
  // is never copied behind the header block or the parts before it.
  std::vector<Text> pieces;
  std::size_t unfitCharacters = 0;     // characters of its Unicode texts that became "?"
  Utf8Counts utf8;                     // UTF-8 output: its units that became U+FFFD
  std::vector<std::string> notes;      // what else to say of it on standard error
  std::vector<std::string> faults;     // what of it was lost or left as it came: status 1
  std::optional<std::string> failure;  // why the message was not converted
  std::string messageId;               // its Message-ID without the angle brackets, or empty
};

// One message (RFC 5322 with MIME) as one text/plain message in `to`, to read: its header
// fields (but its Content- fields) with their encoded words decoded, then a Content-Type
// naming `to`'s charset and a Content-Transfer-Encoding true of the text, an empty line, and
// every part in order, each after a line naming it (but a message that is one text/plain
// part): a text/plain part's body (an attachment's too) decoded and taken through the road by
// its charset and the body mode; a text/html part that has no text/plain twin as the text its
// HTML shows; an attached message as its header fields and parts; any other part as its line
// alone, with its size. A content that does not decode whole, and a part nested deeper than
// the parser reads, are faults. The lines end as the message's first line ends (CR LF or LF).
// Never throws: a failure gives its reason instead.
ConvertedMessage ConvertMimeMessage(TextView message, const MailRoad& road, FilterCode to);

// The same message rewritten as MIME, its structure kept: header fields as they came, but
// 8-bit text and encoded words as encoded words in `to`'s charset; text/plain and text/html
// parts (no attachments) decoded, taken through the road, labelled with `to`'s charset and a
// fitting transfer encoding; every other part byte for byte, signed and encrypted parts whole.
// `to` has a MIME charset (not Shift-KS).
ConvertedMessage RewriteMimeMessage(TextView message, const MailRoad& road, FilterCode to);

// RewriteMimeMessage for a road that rewrites, else ConvertMimeMessage.
ConvertedMessage ConvertMailMessage(TextView message, const MailRoad& road, FilterCode to);

// The pieces as one text, made in the memory of the largest where it has the room.
Text JoinedText(std::vector<Text> pieces);

}  // namespace tavelnor
