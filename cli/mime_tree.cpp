#include "cli/mime_tree.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <cstring>
#include <utility>

#include "cli/body_decoding.h"
#include "cli/filter_language.h"
#include "cli/mail_road.h"
#include "core/messages/messages.h"

namespace tavelnor {
namespace {

// The parser's own limits: a multipart this deep, or a message inside this many others, is not
// parsed further (it comes out as an empty multipart, or as a plain part).
constexpr int kParserMultipartDepth = 1024;
constexpr int kParserMessageDepth = 512;

// Where the empty line after the header block begins, or the end.
std::size_t HeaderBlockEnd(TextView message) {
  for (std::size_t at = message.find('\n'); at != TextView::npos; at = message.find('\n', at + 1)) {
    if (at + 1 < message.size() && (message[at + 1] == '\n' ||
                                    message.substr(at + 1, 2) == CrLf)) {
      return at + 1;
    }
  }
  return message.size();
}

// The message with its header block cut at a line's end after kMostHeaderBytes, so that no
// header of any length reaches the parser; nothing where the block is shorter.
std::optional<Text> WithHeaderBlockCut(TextView message, std::vector<std::string>& faults) {
  const std::size_t blockEnd = HeaderBlockEnd(message);
  if (blockEnd <= kMostHeaderBytes) return std::nullopt;
  std::size_t cut = message.rfind('\n', kMostHeaderBytes - 1);
  cut = cut == TextView::npos ? 0 : cut + 1;
  faults.push_back(FilterText(FilterMessage::HeaderBlockCut, {std::to_string(blockEnd - cut)}));
  Text cutMessage(message.substr(0, cut));
  cutMessage.append(message.substr(blockEnd));
  return cutMessage;
}

std::string ChildPath(const std::string& parent, int index) {
  return parent.empty() ? std::to_string(index) : parent + "." + std::to_string(index);
}

class TreeBuilder {
 public:
  explicit TreeBuilder(TextView source) : source_(source) {}

  // `headerOwners`: the objects whose header lists hold the node's fields (a message's body
  // shares its block with the message).
  MimeNode Build(GMimeObject* object, std::vector<GMimeObject*> headerOwners, std::string path,
                 int multipartDepth, int messageDepth) {
    MimeNode node;
    node.object = object;
    node.type = MimeTypeOf(object);
    for (GMimeObject* owner : headerOwners) AddFields(node, owner);
    std::sort(node.fields.begin(), node.fields.end(),
              [](const HeaderField& a, const HeaderField& b) { return a.begin < b.begin; });
    node.fields.erase(std::unique(node.fields.begin(), node.fields.end(),
                                  [](const HeaderField& a, const HeaderField& b) {
                                    return a.begin == b.begin;
                                  }),
                      node.fields.end());
    if (!node.fields.empty()) {
      node.headerBegin = node.fields.front().begin;
      node.headerEnd = node.fields.back().end;
    }

    if (GMIME_IS_MULTIPART(object)) {
      GMimeMultipart* multipart = GMIME_MULTIPART(object);
      const int count = g_mime_multipart_get_count(multipart);
      node.kind = count == 0 && multipartDepth + 1 >= kParserMultipartDepth
                      ? MimeNodeKind::LeftOut
                      : MimeNodeKind::Multipart;
      node.path = path;
      for (int index = 0; index < count; ++index) {
        GMimeObject* part = g_mime_multipart_get_part(multipart, index);
        node.children.push_back(
            Build(part, {part}, ChildPath(path, index + 1), multipartDepth + 1, messageDepth));
      }
    } else if (GMIME_IS_MESSAGE_PART(object)) {
      node.kind = MimeNodeKind::Message;
      node.path = path;
      GMimeMessage* message = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
      GMimeObject* body = message != nullptr ? g_mime_message_get_mime_part(message) : nullptr;
      if (body != nullptr) {
        node.children.push_back(BuildBody(message, body, node.path, multipartDepth,
                                          messageDepth + 1));
      }
    } else {
      node.path = path;
      node.kind = node.type == "message/rfc822" && messageDepth + 1 >= kParserMessageDepth
                      ? MimeNodeKind::LeftOut
                      : MimeNodeKind::Leaf;
      SetContent(node);
    }
    if (GMIME_IS_PART(object)) {
      if (node.fields.empty()) node.headerBegin = node.headerEnd = EmptyLineBefore(node);
      node.end = node.contentEnd;
    } else {
      node.end = node.children.empty() ? node.headerEnd : node.children.back().end;
    }
    node.end = std::max(node.end, node.headerEnd);
    return node;
  }

  // The body of a message, whose fields are the message's: its parts numbered under `path`.
  MimeNode BuildBody(GMimeMessage* message, GMimeObject* body, const std::string& path,
                     int multipartDepth, int messageDepth) {
    return Build(body, {GMIME_OBJECT(message), body},
                 GMIME_IS_MULTIPART(body) ? path : ChildPath(path, 1), multipartDepth,
                 messageDepth);
  }

 private:
  void AddFields(MimeNode& node, GMimeObject* owner) {
    GMimeHeaderList* headers = g_mime_object_get_header_list(owner);
    const int count = g_mime_header_list_get_count(headers);
    for (int index = 0; index < count; ++index) {
      GMimeHeader* header = g_mime_header_list_get_header_at(headers, index);
      const gint64 offset = g_mime_header_get_offset(header);
      const char* raw = g_mime_header_get_raw_value(header);
      if (offset < 0 || raw == nullptr || static_cast<std::size_t>(offset) >= source_.size()) {
        continue;
      }
      const std::size_t begin = static_cast<std::size_t>(offset);
      const std::size_t colon = source_.find(':', begin);
      const std::size_t rawSize = std::strlen(raw);
      // A field the parser made up, or changed, is no field of the message.
      if (colon == TextView::npos || source_.substr(colon + 1, rawSize) != raw) continue;
      node.fields.push_back(HeaderField{.name = g_mime_header_get_name(header),
                                        .rawValue = source_.substr(colon + 1, rawSize),
                                        .begin = begin,
                                        .end = colon + 1 + rawSize});
    }
  }

  void SetContent(MimeNode& node) {
    node.contentBegin = node.contentEnd = node.headerEnd;
    GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(node.object));
    if (content == nullptr) return;
    GMimeStream* stream = g_mime_data_wrapper_get_stream(content);
    if (stream == nullptr || stream->bound_start < 0) return;
    const auto begin = static_cast<std::size_t>(stream->bound_start);
    const std::size_t end = stream->bound_end < 0
                                ? source_.size()
                                : std::min(static_cast<std::size_t>(stream->bound_end),
                                           source_.size());
    if (begin > end) return;
    node.contentBegin = begin;
    node.contentEnd = end;
  }

  // A part without fields: its empty line, just before its content.
  std::size_t EmptyLineBefore(const MimeNode& node) const {
    const std::size_t at = node.contentBegin;
    if (at >= 2 && source_.substr(at - 2, 2) == CrLf) return at - 2;
    if (at >= 1 && source_[at - 1] == '\n') return at - 1;
    return at;
  }

  TextView source_;
};

}  // namespace

std::string MimeTypeOf(GMimeObject* object) {
  const GMemoryPtr<char> type(
      g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object)));
  return AsciiLowercase(type ? type.get() : "");
}

MimeTree ParseMimeTree(TextView message) {
  MimeTree tree;
  // The message is parsed in its own bytes, never copied, unless its header block is cut;
  // a cut message is longer than a megabyte, so its bytes stay where they are as the tree moves.
  if (std::optional<Text> cut = WithHeaderBlockCut(message, tree.faults)) {
    tree.cutMessage = std::move(*cut);
    tree.source = tree.cutMessage;
  } else {
    tree.source = message;
  }
  StartGMime();
  // Header text is decoded by the filter itself; the parser's loose reading of encoded words
  // takes time that grows with the square of a header's length.
  GMimeParserOptions* options = g_mime_parser_options_new();
  g_mime_parser_options_set_rfc2047_compliance_mode(options, GMIME_RFC_COMPLIANCE_STRICT);
  tree.message = ParseMessageInPlace(tree.source, options);
  g_mime_parser_options_free(options);
  if (!tree.message) throw MessageFailure(FilterText(FilterMessage::NotAMessage));
  GMimeObject* body = g_mime_message_get_mime_part(tree.message.get());
  if (body == nullptr) throw MessageFailure(FilterText(FilterMessage::NotAMessage));
  TreeBuilder builder(tree.source);
  tree.root = builder.BuildBody(tree.message.get(), body, "", 0, 0);
  return tree;
}

Text DecodedContent(const MimeNode& leaf) {
  return DecodePartBody(GMIME_PART(leaf.object)).bytes;
}

bool ReleasesContents(const MimeTree& tree, bool roadAllows) {
  return roadAllows && tree.cutMessage.empty();
}

void ReleaseContent(const MimeNode& leaf, TextView source) {
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(source.data() + leaf.contentBegin);
  const auto end = reinterpret_cast<std::uintptr_t>(source.data() + leaf.contentEnd);
  const std::uintptr_t firstPage = (begin + pageSize - 1) / pageSize * pageSize;
  const std::uintptr_t endPage = end / pageSize * pageSize;
  if (endPage <= firstPage) return;
  // Advice that is refused leaves the pages where they are, which costs memory alone.
  madvise(reinterpret_cast<void*>(firstPage), endPage - firstPage, MADV_DONTNEED);
}

const HeaderField* FieldNamed(const MimeNode& node, std::string_view name) {
  for (const HeaderField& field : node.fields) {
    if (g_ascii_strcasecmp(field.name.c_str(), std::string(name).c_str()) == 0) {
      return &field;
    }
  }
  return nullptr;
}

}  // namespace tavelnor
