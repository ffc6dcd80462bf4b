#pragma once
// One message parsed by GMime, as a tree of its parts with the places of their header fields
// and contents in the message's bytes, so that a part can be read, or copied, as it came.
#include <gmime/gmime.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/gmime_support.h"
#include "core/text/text.h"

namespace tavelnor {

// A header field as it came: from its name to the end of its last line, line break included.
struct HeaderField {
  std::string name;   // as GMime names it
  TextView rawValue;  // after the colon, folded, with its line break
  std::size_t begin = 0;
  std::size_t end = 0;
};

enum class MimeNodeKind {
  Leaf,       // a part with a content
  Multipart,  // parts in a row
  Message,    // an attached message: its one child is the message's body
  LeftOut,    // nesting past the parser's limit: what lies inside was not parsed
};

struct MimeNode {
  MimeNodeKind kind = MimeNodeKind::Leaf;
  GMimeObject* object = nullptr;  // owned by the tree's message
  std::string type;               // "text/plain", in lower case
  std::string path;               // "1", "2.1": the part's number as IMAP counts
  std::vector<HeaderField> fields;  // a message's body: the message's header fields
  std::size_t headerBegin = 0;    // the header block, fields only
  std::size_t headerEnd = 0;
  std::size_t contentBegin = 0;   // Leaf: its content, transfer encoding included
  std::size_t contentEnd = 0;
  std::size_t end = 0;            // one past its last byte that a part of it holds
  std::vector<MimeNode> children;
};

struct MimeTree {
  Text cutMessage;                 // the message with its header block cut, where it was
  TextView source;                 // the bytes parsed: the message, or cutMessage
  GObjectPtr<GMimeMessage> message;
  MimeNode root;                   // the message's body, with the message's header fields
  std::vector<std::string> faults;  // what was cut, for standard error: status 1
};

// The header block of a message is cut after this many bytes, at a line's end.
inline constexpr std::size_t kMostHeaderBytes = std::size_t{1} << 20;

// Parses `message`. Throws MessageFailure when it is no message.
MimeTree ParseMimeTree(TextView message);

// The object's MIME type in lower case: "text/plain".
std::string MimeTypeOf(GMimeObject* object);

// The content of a leaf with its transfer encoding undone.
Text DecodedContent(const MimeNode& leaf);

// Whether the contents of the tree's message may be given back to the system once read: the
// road allows it, and the tree was parsed in the message's own bytes, not in a cut copy.
bool ReleasesContents(const MimeTree& tree, bool roadAllows);

// Gives the system back the memory pages that lie wholly inside the leaf's content in
// `source`, for a caller that reads that content no more. What is given back reads as zeros
// (pages of a mapped file are read again).
void ReleaseContent(const MimeNode& leaf, TextView source);

// The node's field of that name (in any case); null when it has none.
const HeaderField* FieldNamed(const MimeNode& node, std::string_view name);

}  // namespace tavelnor
