// A message rewritten as MIME in the output code, its structure and every byte that is not
// converted text kept.
#include <utility>
#include "cli/filter_language.h"

#include "cli/header_words.h"
#include "cli/mime_header.h"
#include "cli/mime_message.h"
#include "cli/mime_parts.h"
#include "cli/mime_tree.h"
#include "cli/transfer_encoding.h"
#include "core/text/crlf_line_breaks.h"
#include "core/messages/messages.h"

namespace tavelnor {
namespace {

// GMime may give a field's name in the case the message used, so the match ignores ASCII case.
bool IsNamed(const HeaderField& field, const char* name) {
  return g_ascii_strcasecmp(field.name.c_str(), name) == 0;
}

// A raw value the rewrite re-encodes: it holds 8-bit bytes or encoded words.
bool NeedsWords(TextView raw) {
  // The test is loose: a plain "=?" that opens no encoded word also sends the field through
  // re-encoding, while a pure ASCII value without it is copied byte for byte.
  if (raw.find("=?") != TextView::npos) return true;
  for (const char c : raw) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// A part whose text the rewrite converts.
bool IsConvertedText(const MimeNode& node) {
  // MimeTypeOf has already lowercased the type, so a plain comparison is enough.
  return node.kind == MimeNodeKind::Leaf && (node.type == "text/plain" || node.type == "text/html") &&
         !IsAttachment(node);
}

// A line of `text` that a boundary of an enclosing multipart would end the part at.
bool HoldsBoundaryLine(TextView text, const std::vector<std::string>& boundaries) {
  // A prefix is enough to match, so the closing form counts too. With boundary "abc", the text
  // "x\n--abc--" matches at offset 2, behind a line break; "x --abc" does not, since the match is
  // not at a line's start.
  for (const std::string& boundary : boundaries) {
    const std::string line = "--" + boundary;
    for (std::size_t at = text.find(line); at != TextView::npos; at = text.find(line, at + 1)) {
      if (at == 0 || text[at - 1] == '\n') return true;
    }
  }
  return false;
}

// Walks the tree in message order with copied_ as a cursor into source_: bytes before it are
// already written or replaced, and CopyUpTo brings over the untouched bytes up to the next place
// of interest. Output gathers in out_, and converted texts go into pieces_ between the copied
// stretches, so the pieces joined in order are the message.
class Rewriter {
 public:
  Rewriter(const MailRoad& road, FilterCode to, TextView source, bool crLf,
           bool releasesContents)
      : converter_(road), road_(road), to_(to), source_(source),
        lineBreak_(crLf ? CrLf : TextView("\n")), crLf_(crLf),
        releasesContents_(releasesContents) {}

  void Rewrite(const MimeNode& root) {
    WritePart(root, true);
    // What follows the last part, such as closing boundaries and an epilogue, belongs to no node
    // and is copied here.
    CopyUpTo(source_.size());
  }

  // Moves the pieces out, so it is called on a rewriter that writes no more. The last stretch
  // still in out_ has to join them first.
  std::vector<Text> Take() && {
    pieces_.push_back(std::move(out_));
    return std::move(pieces_);
  }
  const MailTextConverter& converter() const { return converter_; }
  std::vector<std::string>& notes() { return notes_; }
  std::vector<std::string>& faults() { return faults_; }
  std::size_t firstUnmappedOffset() const { return firstUnmappedOffset_; }

 private:
  // A converted text goes as a piece of its own, never copied behind what came before it.
  void AddPiece(Text text) {
    // The sizes are added before both texts are moved away, so piecesSize_ stays the total length
    // of pieces_.
    piecesSize_ += out_.size() + text.size();
    pieces_.push_back(std::exchange(out_, Text()));
    pieces_.push_back(std::move(text));
  }

  // The content of a leaf that is read no more.
  void Release(const MimeNode& leaf) const {
    // Released bytes may read as zeros, so a leaf's content must be copied or decoded before this
    // call.
    if (releasesContents_) ReleaseContent(leaf, source_);
  }

  void CopyUpTo(std::size_t end) {
    // An end at or behind the cursor writes nothing, and the cursor never moves back, so no byte
    // is copied twice.
    if (end > copied_) out_.append(source_.substr(copied_, end - copied_));
    copied_ = std::max(copied_, end);
  }

  void WritePart(const MimeNode& node, bool topLevel) {
    // This comes before the switch because such a part may be a multipart whose children would
    // otherwise be converted. Its own header fields still go through WriteFields; everything below
    // them is copied as it came.
    if (IsSignedOrEncrypted(node)) {
      WriteFields(node, topLevel, nullptr);
      CopyUpTo(node.end);
      notes_.push_back(PartReport(node, FilterText(FilterMessage::SignedKept)));
      return;
    }
    switch (node.kind) {
      case MimeNodeKind::Multipart: {
        WriteFields(node, topLevel, nullptr);
        const char* boundary = g_mime_multipart_get_boundary(GMIME_MULTIPART(node.object));
        // The boundary stays on the stack only while the children are written, so a nested text is
        // checked against every multipart around it that names one.
        if (boundary != nullptr) boundaries_.emplace_back(boundary);
        for (const MimeNode& child : node.children) {
          // Brings over the preamble or the boundary line that stands before the child.
          CopyUpTo(child.headerBegin);
          WritePart(child, false);
        }
        if (boundary != nullptr) boundaries_.pop_back();
        return;
      }
      case MimeNodeKind::Message:
        WriteFields(node, topLevel, nullptr);
        for (const MimeNode& child : node.children) {
          CopyUpTo(child.headerBegin);
          WritePart(child, false);
        }
        return;
      case MimeNodeKind::LeftOut:
        WriteFields(node, topLevel, nullptr);
        CopyUpTo(node.end);
        faults_.push_back(PartReport(node, FilterText(FilterMessage::PartKeptUnread)));
        return;
      case MimeNodeKind::Leaf:
        // The content is checked before either branch can release it. A fault is only reported:
        // the part is still converted or copied.
        if (const std::optional<FilterMessage> fault = ContentFault(node, source_)) {
          faults_.push_back(PartReport(node, FilterText(*fault)));
        }
        if (IsConvertedText(node)) {
          WriteText(node, topLevel);
        } else {
          WriteFields(node, topLevel, nullptr);
          CopyUpTo(node.end);
          Release(node);
        }
        return;
    }
  }

  // The text of a part in the output code, its line breaks the message's.
  Text ConvertedText(const MimeNode& leaf) {
    // Taken before the conversion, so that only the part that raises the count from zero records a
    // place.
    const bool firstUnmapped = converter_.unmapped().unmappedCount == 0;
    Text text;
    Text content = DecodedContent(leaf);
    // The decoded content is a text of its own, so the source pages can go before the conversion
    // needs more memory. WriteText later skips these bytes without reading them.
    Release(leaf);
    // The charset may come from a meta element in the content, so it is read before the content is
    // moved into the converter.
    const std::string charset(TextCharsetOf(leaf, content));
    converter_.AppendBody(text, std::move(content), charset, road_.bodyMode);
    std::size_t unmappedAt = converter_.unmapped().firstUnmappedOffset;
    if (!to_.utf8) text = ConvertKsForOutput(std::move(text), to_.code).text;
    if (!crLf_) {
      // The offset is adjusted while the text still has its CR LF breaks: in "a\r\nb", offset 3
      // becomes 2.
      unmappedAt = OffsetWithLfLineBreaks(text, unmappedAt);
      text = WithLfLineBreaks(std::move(text));
    }
    if (firstUnmapped && converter_.unmapped().unmappedCount > 0) unmappedText_ = unmappedAt;
    return text;
  }

  // The text is converted before any field is written, because its bytes decide the transfer
  // encoding that the header names.
  void WriteText(const MimeNode& leaf, bool topLevel) {
    // Base64 has no "-" in its alphabet, so its lines can never look like a boundary.
    Text text = ConvertedText(leaf);
    // A boundary line in the text would cut the part short: base64 keeps it whole.
    const bool base64 = HoldsBoundaryLine(text, boundaries_);
    const TransferEncoding encoding = FittingTransferEncoding(text);
    GMimeContentType* type = g_mime_object_get_content_type(leaf.object);
    // Changes the parsed type in place, so its other parameters are kept.
    g_mime_content_type_set_parameter(type, "charset", std::string(MimeCharsetName(to_)).c_str());
    const GMemoryPtr<char> typeValue(g_mime_content_type_encode(type, nullptr));
    Text value(typeValue ? typeValue.get() : "");
    // The field name, the space and the final line break are added by WriteFields, so the value is
    // trimmed at both ends.
    value.erase(0, value.find_first_not_of(" \t"));
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    const Replacement replacement{
        .contentType = value,
        .transferEncoding = base64 ? std::string("base64")
                                   : std::string(TransferEncodingName(encoding))};
    WriteFields(leaf, topLevel, &replacement);
    CopyUpTo(leaf.contentBegin);
    if (unmappedText_) {
      // Worked out after the headers are written and before AddPiece changes the sizes: with 1000
      // bytes in pieces_, 200 in out_ and the unit at 30 in the unencoded text, it is 1230.
      firstUnmappedOffset_ = piecesSize_ + out_.size() + *unmappedText_;
      unmappedText_.reset();
    }
    AddPiece(base64 ? Base64Lines(text) : Encoded(std::move(text), encoding, lineBreak_));
    // Steps over the original content, which the new piece replaces.
    copied_ = leaf.contentEnd;
  }

  Text Base64Lines(TextView text) const {
    GMemoryPtr<gchar> encoded(
        g_base64_encode(reinterpret_cast<const guchar*>(text.data()), text.size()));
    const TextView all(encoded.get());
    Text lines;
    // MIME allows at most 76 characters on a base64 line: 100 bytes encode to 136 characters,
    // written as lines of 76 and 60.
    for (std::size_t at = 0; at < all.size(); at += 76) {
      lines.append(all.substr(at, 76)).append(lineBreak_);
    }
    return lines;
  }

  struct Replacement {
    std::string contentType;
    std::string transferEncoding;
  };

  // The node's header block: each field as it came, but 8-bit text and encoded words as
  // encoded words in the output charset, and the two fields a converted text replaces.
  void WriteFields(const MimeNode& node, bool topLevel, const Replacement* replacement) {
    // These record which of the two fields the header already had; a missing one is added at the
    // end of the block.
    bool typeWritten = false;
    bool encodingWritten = false;
    for (const HeaderField& field : node.fields) {
      CopyUpTo(field.begin);
      // The cursor passes the field at once, so each branch below must write the field itself.
      copied_ = field.end;
      if (replacement != nullptr && IsNamed(field, "Content-Type")) {
        out_.append("Content-Type: ").append(replacement->contentType).append(lineBreak_);
        typeWritten = true;
      } else if (replacement != nullptr && IsNamed(field, "Content-Transfer-Encoding")) {
        out_.append("Content-Transfer-Encoding: ")
            .append(replacement->transferEncoding)
            .append(lineBreak_);
        encodingWritten = true;
      } else if (NeedsWords(field.rawValue)) {
        Text value;
        AppendHeaderValue(value, field.rawValue, converter_);
        out_.append(EncodedHeaderField(field.name, value, to_, lineBreak_));
      } else {
        out_.append(source_.substr(field.begin, field.end - field.begin));
      }
    }
    // For a part without fields, headerEnd is its empty line, so added fields land before that
    // line and stay in the header.
    CopyUpTo(node.headerEnd);
    if (replacement == nullptr) return;
    // A header block that ends without a line break, at the end of the message, gets one
    // before the fields that follow.
    if (!out_.empty() && out_.back() != '\n') out_.append(lineBreak_);
    // MIME-Version belongs to the message's own header, not to those of its parts.
    if (topLevel && FieldNamed(node, "MIME-Version") == nullptr) {
      out_.append("MIME-Version: 1.0").append(lineBreak_);
    }
    if (!typeWritten) {
      out_.append("Content-Type: ").append(replacement->contentType).append(lineBreak_);
    }
    if (!encodingWritten) {
      out_.append("Content-Transfer-Encoding: ")
          .append(replacement->transferEncoding)
          .append(lineBreak_);
    }
  }

  MailTextConverter converter_;
  // Held by reference: the road must outlive the rewriter.
  const MailRoad& road_;
  FilterCode to_;
  TextView source_;
  TextView lineBreak_;
  bool crLf_;
  bool releasesContents_;
  std::vector<Text> pieces_;  // what is written, before out_
  std::size_t piecesSize_ = 0;
  Text out_;
  std::size_t copied_ = 0;
  std::vector<std::string> boundaries_;
  std::vector<std::string> notes_;
  std::vector<std::string> faults_;
  // Set by ConvertedText and used up by WriteText, once the place where the text begins in the
  // output is known.
  std::optional<std::size_t> unmappedText_;  // in the part being written
  std::size_t firstUnmappedOffset_ = 0;
};

}  // namespace

ConvertedMessage RewriteMimeMessage(TextView message, const MailRoad& road, FilterCode to) {
  return BuildConvertedMessage(message, [&](MimeTree& tree, ConvertedMessage& converted) {
    // Offsets in the tree refer to tree.source, which may be a cut copy, so the rewriter must read
    // that and not `message`.
    Rewriter rewriter(road, to, tree.source, EndsLinesWithCrLf(message),
                      ReleasesContents(tree, road.releasesContents));
    rewriter.Rewrite(tree.root);
    TakeCounts(rewriter.converter(), converted);
    // Set after TakeCounts, so that the place in the whole output stands, not one counted within a
    // single text.
    converted.utf8.firstUnmappedOffset = rewriter.firstUnmappedOffset();
    // Appended, so that notes already in the result are kept.
    converted.notes.insert(converted.notes.end(), rewriter.notes().begin(),
                           rewriter.notes().end());
    converted.faults.insert(converted.faults.end(), rewriter.faults().begin(),
                            rewriter.faults().end());
    converted.pieces = std::move(rewriter).Take();
  });
}

}  // namespace tavelnor
