/*
 * Answers questions about the nodes of a parsed message, such as name, charset and damaged
 * content, from the GMime objects they hold, and frames the making of a converted message.
 * BuildConvertedMessage parses, hands the tree to a callback, and turns what is thrown on the way
 * into a failure text. The callback draws on the other functions while the tree, which owns the
 * GMime objects, is alive.
 */
#include "cli/mime_parts.h"
#include "cli/filter_language.h"

#include "cli/filter_reports.h"
#include "cli/html_text.h"
#include "cli/transfer_encoding.h"
#include "core/messages/messages.h"

namespace tavelnor {

// The name belongs to the GMime part, so it must not be freed or kept beyond the tree. Multiparts
// and attached messages are no GMime parts and give null, as does a part without a name.
const char* FileNameOf(const MimeNode& node) {
  return GMIME_IS_PART(node.object) ? g_mime_part_get_filename(GMIME_PART(node.object)) : nullptr;
}

bool IsAttachment(const MimeNode& node) {
  return GMIME_IS_PART(node.object) && g_mime_part_is_attachment(GMIME_PART(node.object));
}

bool IsTextBody(const MimeNode& node) {
  return node.kind == MimeNodeKind::Leaf && node.type == "text/plain" && !IsAttachment(node);
}

std::string CharsetOf(const MimeNode& node) {
  const char* charset = g_mime_object_get_content_type_parameter(node.object, "charset");
  return charset != nullptr ? charset : "";
}

// A charset in the Content-Type wins over one the HTML declares; `content` must already be
// transfer-decoded for that search.
std::string TextCharsetOf(const MimeNode& leaf, TextView content) {
  std::string charset = CharsetOf(leaf);
  if (charset.empty() && leaf.type == "text/html") charset = HtmlDeclaredCharset(content);
  return charset;
}

std::string PartReport(const MimeNode& node, std::string_view what) {
  // The body of a multipart message has no number of its own.
  std::string type(node.type);
  if (const char* name = FileNameOf(node)) type.append(messages::FilterPartSeparator).append(name);
  return node.path.empty() ? FilterText(FilterMessage::BodyReport, {type, what})
                           : FilterText(FilterMessage::PartReport, {node.path, type, what});
}

// Checks base64 contents alone. `source` must be the text the leaf's offsets count in, with the
// content not yet released.
std::optional<FilterMessage> ContentFault(const MimeNode& leaf, TextView source) {
  if (!GMIME_IS_PART(leaf.object) ||
      g_mime_part_get_content_encoding(GMIME_PART(leaf.object)) != GMIME_CONTENT_ENCODING_BASE64) {
    return std::nullopt;
  }
  return Base64Fault(source.substr(leaf.contentBegin, leaf.contentEnd - leaf.contentBegin));
}

bool IsSignedOrEncrypted(const MimeNode& node) {
  return GMIME_IS_MULTIPART_SIGNED(node.object) || GMIME_IS_MULTIPART_ENCRYPTED(node.object);
}

ConvertedMessage BuildConvertedMessage(
    TextView message, const std::function<void(MimeTree&, ConvertedMessage&)>& build) {
  ConvertedMessage converted;
  try {
    MimeTree tree = ParseMimeTree(message);
    converted.messageId = MessageIdOf(tree);
    // Id and parse faults are stored before `build` runs, so they remain when it fails; `build`
    // must add to the faults, not replace them.
    converted.faults = std::move(tree.faults);
    build(tree, converted);
  } catch (const MessageFailure& failure) {
    converted.failure = failure.what();
  } catch (...) {
    converted.failure = CurrentErrorReport();
  }
  // `build` may have thrown after adding pieces; a failed message must not leave half of itself to
  // be written.
  if (converted.failure) converted.pieces.clear();
  return converted;
}

// Assigns the counts but appends the notes, so it is called once, before anything is added to the
// counts.
void TakeCounts(const MailTextConverter& converter, ConvertedMessage& converted) {
  converted.unfitCharacters = converter.unfitCharacters();
  converted.utf8 = converter.unmapped();
  converted.notes.insert(converted.notes.end(), converter.notes().begin(),
                         converter.notes().end());
}

std::string MessageIdOf(const MimeTree& tree) {
  const char* id = g_mime_message_get_message_id(tree.message.get());
  return id != nullptr ? id : "";
}

bool EndsLinesWithCrLf(TextView message) {
  const std::size_t end = message.find('\n');
  return end != TextView::npos && end > 0 && message[end - 1] == '\r';
}

// Each CR LF before the offset will lose one byte: in "ab\r\ncd" the "d" at 5 moves to 4. `text`
// must still have its CR LF breaks.
std::size_t OffsetWithLfLineBreaks(TextView text, std::size_t offset) {
  std::size_t breaks = 0;
  for (std::size_t at = text.find(CrLf); at != TextView::npos && at < offset;
       at = text.find(CrLf, at + 2)) {
    ++breaks;
  }
  return offset - breaks;
}

}  // namespace tavelnor
