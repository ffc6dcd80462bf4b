#pragma once
// What every user of GMime and GLib in the filter shares: the one set-up of GMime, owners of
// the objects and memory the libraries hand out, and the case folding of MIME's names.
#include <glib-object.h>
#include <glib.h>
#include <gmime/gmime.h>

#include <memory>
#include <string>
#include <string_view>

namespace tavelnor {

// Sets GMime up once per run, from whichever thread needs it first; what it does to SIGPIPE
// is undone.
void StartGMime();

// A MIME name (a charset, a type) with its ASCII letters in lower case, as such names compare.
std::string AsciiLowercase(std::string_view name);

struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename Object>
using GObjectPtr = std::unique_ptr<Object, GObjectUnref>;

struct GFree {
  void operator()(void* memory) const { g_free(memory); }
};
template <typename Value>
using GMemoryPtr = std::unique_ptr<Value, GFree>;

// The message `bytes` parsed as GMime parses a memory stream, but without the copy of the
// bytes that such a stream makes: every part's content lies in `bytes` themselves, which must
// outlive the message returned (and every object taken from it). Null when GMime finds no
// message.
GObjectPtr<GMimeMessage> ParseMessageInPlace(std::string_view bytes,
                                             GMimeParserOptions* options = nullptr);

}  // namespace tavelnor
