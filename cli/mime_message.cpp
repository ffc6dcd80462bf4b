#include "cli/mime_message.h"

#include <gmime/gmime.h>

#include <utility>

#include "cli/body_decoding.h"
#include "cli/filter_reports.h"
#include "cli/gmime_support.h"
#include "cli/mime_header.h"
#include "core/crlf_line_breaks.h"
#include "core/document_code.h"
#include "core/messages.h"

namespace tavelnor {
namespace {

GObjectPtr<GMimeMessage> ParseMessage(TextView message) {
  GObjectPtr<GMimeMessage> parsed = ParseMessageInPlace(message);
  if (!parsed) throw MessageFailure(std::string(messages::FilterNotAMessage));
  return parsed;
}

Text DecodedContent(GMimePart* part) { return DecodePartBody(part).bytes; }

std::size_t DecodedSize(GMimePart* part) { return DecodePartBody(part).bytes.size(); }

std::string MimeTypeOf(GMimeObject* object) {
  const GMemoryPtr<char> type(
      g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object)));
  return AsciiLowercase(type ? type.get() : "");
}

// Builds a message's text in its code (UTF-8 or KS Code), with CR LF line breaks.
class MessageWriter {
 public:
  explicit MessageWriter(const MailRoad& road) : converter_(road), bodyMode_(road.bodyMode) {}

  void AddMessage(GMimeMessage* message) {
    AddHeaderFields(GMIME_OBJECT(message));
    text_.append(CrLf);
    if (GMimeObject* body = g_mime_message_get_mime_part(message)) AddPart(body);
  }

  Text Take() && { return std::move(text_); }
  const MailTextConverter& converter() const { return converter_; }

 private:
  void AddHeaderFields(GMimeObject* object) {
    GMimeHeaderList* headers = g_mime_object_get_header_list(object);
    const int count = g_mime_header_list_get_count(headers);
    for (int index = 0; index < count; ++index) {
      GMimeHeader* header = g_mime_header_list_get_header_at(headers, index);
      const char* raw = g_mime_header_get_raw_value(header);
      text_.append(g_mime_header_get_name(header)).append(": ");
      AppendHeaderValue(text_, raw != nullptr ? raw : "", converter_);
      text_.append(CrLf);
    }
  }

  void AddPart(GMimeObject* object) {
    if (GMIME_IS_MULTIPART(object)) {
      GMimeMultipart* multipart = GMIME_MULTIPART(object);
      const int count = g_mime_multipart_get_count(multipart);
      for (int index = 0; index < count; ++index) {
        AddPart(g_mime_multipart_get_part(multipart, index));
      }
    } else if (GMIME_IS_MESSAGE_PART(object)) {
      if (GMimeMessage* attached = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object))) {
        text_.append(CrLf);
        AddMessage(attached);
      }
    } else if (GMIME_IS_PART(object)) {
      GMimePart* part = GMIME_PART(object);
      if (MimeTypeOf(object) == "text/plain" && !g_mime_part_is_attachment(part)) {
        AddTextBody(part);
      } else {
        AddPartLine(part);
      }
    }
  }

  void AddTextBody(GMimePart* part) {
    const char* charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset");
    const std::size_t start = text_.size();
    converter_.AppendBody(text_, DecodedContent(part), charset != nullptr ? charset : "",
                          bodyMode_);
    if (text_.size() > start && !text_.ends_with(CrLf)) text_.append(CrLf);
  }

  // "[type; file name; size bytes]", the file name only when the part has one.
  void AddPartLine(GMimePart* part) {
    text_.append(messages::FilterPartBegin).append(MimeTypeOf(GMIME_OBJECT(part)));
    if (const char* name = g_mime_part_get_filename(part)) {
      text_.append(messages::FilterPartSeparator);
      converter_.Append(text_, name, "utf-8", SpecialConversion::None);
    }
    text_.append(messages::FilterPartSeparator)
        .append(std::to_string(DecodedSize(part)))
        .append(messages::FilterPartEnd)
        .append(CrLf);
  }

  MailTextConverter converter_;
  SpecialConversion bodyMode_;
  Text text_;
};

bool EndsLinesWithCrLf(TextView message) {
  const std::size_t end = message.find('\n');
  return end != TextView::npos && end > 0 && message[end - 1] == '\r';
}

// The offset in `text` once its CR LF line breaks become LF.
std::size_t OffsetWithLfLineBreaks(TextView text, std::size_t offset) {
  std::size_t breaks = 0;
  for (std::size_t at = text.find(CrLf); at != TextView::npos && at < offset;
       at = text.find(CrLf, at + 2)) {
    ++breaks;
  }
  return offset - breaks;
}

}  // namespace

ConvertedMessage ConvertMimeMessage(TextView message, const MailRoad& road, FilterCode to) {
  ConvertedMessage converted;
  try {
    const GObjectPtr<GMimeMessage> parsed = ParseMessage(message);
    if (const char* id = g_mime_message_get_message_id(parsed.get())) converted.messageId = id;
    MessageWriter writer(road);
    writer.AddMessage(parsed.get());
    const MailTextConverter& converter = writer.converter();
    converted.unfitCharacters = converter.unfitCharacters();
    converted.notes = converter.notes();
    converted.utf8 = converter.unmapped();
    Text text = std::move(writer).Take();
    if (!to.utf8) text = ConvertKsForOutput(std::move(text), to.code);
    if (EndsLinesWithCrLf(message)) {
      converted.text = std::move(text);
    } else {
      converted.utf8.firstUnmappedOffset =
          OffsetWithLfLineBreaks(text, converted.utf8.firstUnmappedOffset);
      converted.text = WithLfLineBreaks(std::move(text));
    }
  } catch (const MessageFailure& failure) {
    converted.failure = failure.what();
  } catch (...) {
    converted.failure = CurrentErrorReport();
  }
  if (converted.failure) converted.text.clear();
  return converted;
}

}  // namespace tavelnor
