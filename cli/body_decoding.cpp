#include "cli/body_decoding.h"

#include <algorithm>

#include "cli/gmime_support.h"

namespace tavelnor {
namespace {

// The bytes of `stream` from its start: those of a memory stream (which is what a message
// parsed from memory gives its parts) where they lie, any other read into `copy`.
TextView StreamBytes(GMimeStream* stream, Text& copy) {
  if (GMIME_IS_STREAM_MEM(stream)) {
    const GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    const gint64 end = stream->bound_end < 0 ? static_cast<gint64>(array->len) : stream->bound_end;
    const gint64 start = std::min(stream->bound_start, end);
    return TextView(reinterpret_cast<const char*>(array->data) + start,
                    static_cast<std::size_t>(end - start));
  }
  g_mime_stream_reset(stream);
  char block[65536];
  for (;;) {
    const gssize count = g_mime_stream_read(stream, block, sizeof block);
    if (count <= 0) break;
    copy.append(block, static_cast<std::size_t>(count));
  }
  return copy;
}

// The body decoded by GMime, for the encodings the filter does not decode itself.
Text DecodedByGMime(GMimeDataWrapper* content) {
  const GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
  g_mime_data_wrapper_write_to_stream(content, stream.get());
  const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
  return Text(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

}  // namespace

DecodedBody DecodePartBody(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (content == nullptr) return {};
  GMimeStream* stream = g_mime_data_wrapper_get_stream(content);
  if (stream == nullptr) return {};
  Text copy;
  switch (g_mime_data_wrapper_get_encoding(content)) {
    case GMIME_CONTENT_ENCODING_BASE64:
      return DecodeBase64Body(StreamBytes(stream, copy));
    case GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE:
      return DecodeQuotedPrintableBody(StreamBytes(stream, copy));
    case GMIME_CONTENT_ENCODING_UUENCODE:
      return {.bytes = DecodedByGMime(content)};
    case GMIME_CONTENT_ENCODING_DEFAULT:
    case GMIME_CONTENT_ENCODING_7BIT:
    case GMIME_CONTENT_ENCODING_8BIT:
    case GMIME_CONTENT_ENCODING_BINARY:
      break;
  }
  const TextView bytes = StreamBytes(stream, copy);
  return {.bytes = copy.empty() ? Text(bytes) : std::move(copy)};
}

}  // namespace tavelnor
