#include "cli/gmime_support.h"

#include <gmime/gmime.h>
#include <signal.h>

#include <algorithm>
#include <mutex>

namespace tavelnor {

void StartGMime() {
  static std::once_flag started;
  std::call_once(started, [] {
    // GPGME, which GMime starts, ignores SIGPIPE for its own pipes; the filter's output then
    // ends in a broken pipe as a filter's does, and as the process was started, by the signal.
    struct sigaction pipeAction {};
    sigaction(SIGPIPE, nullptr, &pipeAction);
    g_mime_init();
    sigaction(SIGPIPE, &pipeAction, nullptr);
  });
}

std::string AsciiLowercase(std::string_view name) {
  std::string lower(name);
  // g_ascii_tolower changes only A to Z; other bytes stay.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
  return lower;
}

GObjectPtr<GMimeMessage> ParseMessageInPlace(std::string_view bytes, GMimeParserOptions* options) {
  StartGMime();
  // The array is the bytes' own, never grown or freed by GMime: the stream does not own it,
  // and the streams of the parts, which share it, go with the message, which then frees the
  // array's header alone.
  GByteArray* array = g_byte_array_new_take(
      reinterpret_cast<guint8*>(const_cast<char*>(bytes.data())), bytes.size());
  const GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
  g_mime_stream_mem_set_byte_array(GMIME_STREAM_MEM(stream.get()), array);
  const GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
  GObjectPtr<GMimeMessage> parsed(g_mime_parser_construct_message(parser.get(), options));
  const auto freeHeader = [](gpointer header) {
    g_byte_array_free(static_cast<GByteArray*>(header), FALSE);
  };
  if (!parsed) {
    freeHeader(array);
    return parsed;
  }
  g_object_set_data_full(G_OBJECT(parsed.get()), "tavelnor-borrowed-bytes", array, freeHeader);
  return parsed;
}

}  // namespace tavelnor
