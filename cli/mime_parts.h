#pragma once
// What the reading view and the rewrite both ask of a message's parts.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/mail_road.h"
#include "cli/mime_message.h"
#include "cli/mime_tree.h"
#include "core/messages/filter_messages.h"

namespace tavelnor {

// The part's file name (UTF-8), or null.
const char* FileNameOf(const MimeNode& node);

bool IsAttachment(const MimeNode& node);

// A text/plain part that is read as the message's text (no attachment).
bool IsTextBody(const MimeNode& node);

// The charset its Content-Type names; empty when none.
std::string CharsetOf(const MimeNode& node);

// The charset of a text part's content: its label, or for HTML without one the charset its
// meta element names; empty when neither names one.
std::string TextCharsetOf(const MimeNode& leaf, TextView content);

// The line that names a MIME part by its number in the message, "part 1.2 (application/pdf;
// 보고서.pdf): " + what, for standard error.
std::string PartReport(const MimeNode& node, std::string_view what);

// Why the content of a leaf does not decode whole, as it came in `source`; nothing when it does.
std::optional<FilterMessage> ContentFault(const MimeNode& leaf, TextView source);

// A multipart/signed or multipart/encrypted part, which a change would break.
bool IsSignedOrEncrypted(const MimeNode& node);

// A message's conversion as `build` makes it, on the message parsed; a failure it throws is the
// message's failure instead, with no text.
ConvertedMessage BuildConvertedMessage(
    TextView message, const std::function<void(MimeTree&, ConvertedMessage&)>& build);

// The counts and notes of what `converter` took through the road, into `converted`.
void TakeCounts(const MailTextConverter& converter, ConvertedMessage& converted);

// The message's Message-ID without its angle brackets, or empty.
std::string MessageIdOf(const MimeTree& tree);

// Whether the message's lines end in CR LF (as its first line ends), else LF.
bool EndsLinesWithCrLf(TextView message);
// Where an offset in a text goes once its CR LF line breaks become LF.
std::size_t OffsetWithLfLineBreaks(TextView text, std::size_t offset);

}  // namespace tavelnor
