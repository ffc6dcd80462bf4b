/*
 * Converts one mail message into a single text/plain message meant for reading. A walk over the
 * parsed part tree first gathers the decoded header fields, then the body, both in the message's
 * code with CR LF breaks and through one converter, whose counts and notes therefore cover the two
 * together. The finishing step brings both to the output code and to the message's own line
 * breaks, and only then chooses a transfer encoding, which has to suit the final bytes. Contents
 * may be released as they are read, so whatever needs the source bytes of a part runs before its
 * content is decoded.
 */
#include "cli/mime_message.h"

#include <algorithm>
#include <utility>

#include "cli/filter_language.h"
#include "cli/body_decoding.h"
#include "cli/filter_reports.h"
#include "cli/gmime_support.h"
#include "cli/header_words.h"
#include "cli/html_text.h"
#include "cli/mime_header.h"
#include "cli/mime_parts.h"
#include "cli/mime_tree.h"
#include "cli/transfer_encoding.h"
#include "core/text/crlf_line_breaks.h"
#include "core/korean/document_code.h"
#include "core/messages/messages.h"

namespace tavelnor {
namespace {

bool IsContentField(const HeaderField& field) {
  return g_ascii_strncasecmp(field.name.c_str(), "Content-", 8) == 0;
}

// Builds the reading view in the message's code (UTF-8 or KS Code), with CR LF line breaks:
// the top level's header fields, then its body.
class ReadingView {
 public:
  // Keeps a reference to `road` and a view of `source`, so both must outlive the view; `source` is
  // the text that the content offsets of the tree's nodes count in.
  ReadingView(const MailRoad& road, FilterCode to, TextView source, bool releasesContents)
      : converter_(road), road_(road), to_(to), source_(source),
        releasesContents_(releasesContents) {}

  void AddMessage(const MimeNode& root) {
    // Text in ISO-2022-KR has no place in a header: its fields are encoded words there.
    AddHeaderFields(root, !to_.utf8 && to_.code == DocumentCode::Iso2022Kr);
    // The body is made apart, so that a body that is one large text is that text itself.
    header_ = std::exchange(text_, Text());
    // Has to be read between the two walks: the converter counts over both, so a count above zero
    // here means that the first unmapped unit lies in the header. Otherwise its offset counts from
    // the start of the body, as text_ was emptied just before.
    unmappedInHeader_ = converter_.unmapped().unmappedCount > 0;
    AddBody(root);
  }

  Text& header() { return header_; }
  Text& body() { return text_; }
  // UTF-8 output: the first unit that became U+FFFD is in the header, its offset the header's.
  bool unmappedInHeader() const { return unmappedInHeader_; }
  const MailTextConverter& converter() const { return converter_; }
  std::vector<std::string>& faults() { return faults_; }

 private:
  void AddHeaderFields(const MimeNode& node, bool asWords) {
    for (const HeaderField& field : node.fields) {
      // The whole body becomes one text, so the old type, encoding and disposition no longer hold;
      // ConvertMimeMessage writes new Content- fields.
      if (IsContentField(field)) continue;
      // The value is decoded into a text of its own first, as encoding it into words needs it
      // whole; the other branch appends straight to text_.
      if (asWords) {
        Text value;
        AppendHeaderValue(value, field.rawValue, converter_);
        text_.append(EncodedHeaderField(field.name, value, to_, CrLf));
        continue;
      }
      text_.append(field.name).append(": ");
      AppendHeaderValue(text_, field.rawValue, converter_);
      text_.append(CrLf);
    }
  }

  // A message that is one text/plain part is that text, without a line naming it.
  void AddBody(const MimeNode& body) {
    if (IsTextBody(body)) {
      AddFaults(body);
      AddText(body);
    } else {
      AddPart(body, false);
    }
  }

  // `hasTextTwin` says that the node's direct parent is a multipart/alternative with a text/plain
  // body among its children. It matters to HTML leaves alone, and a nested multipart works out its
  // own.
  void AddPart(const MimeNode& node, bool hasTextTwin) {
    switch (node.kind) {
      case MimeNodeKind::Multipart: {
        // With a text/plain and a text/html child, the plain text is shown and the HTML gets just
        // a line with its size.
        const bool twin = node.type == "multipart/alternative" &&
                          std::any_of(node.children.begin(), node.children.end(), IsTextBody);
        for (const MimeNode& child : node.children) AddPart(child, twin);
        return;
      }
      case MimeNodeKind::Message:
        AddShownLine(node);
        if (!node.children.empty()) {
          // The fields of an attached message stand in the body, so they are written decoded even
          // where the top level's are encoded words.
          AddHeaderFields(node.children.front(), false);
          text_.append(CrLf);
          AddBody(node.children.front());
        }
        return;
      case MimeNodeKind::LeftOut:
        text_.append(messages::FilterPartBegin)
            .append(node.type)
            .append(messages::FilterPartSeparator)
            .append(messages::FilterPartLeftOut)
            .append(messages::FilterPartShownEnd)
            .append(CrLf);
        faults_.push_back(PartReport(node, FilterText(FilterMessage::PartLeftOut)));
        return;
      case MimeNodeKind::Leaf:
        // Comes before any reading of the leaf: the check looks at the encoded bytes in source_,
        // which ReadContent may give back.
        AddFaults(node);
        // An attached text/plain part is shown in full too, whereas attached HTML falls through to
        // the size line.
        if (node.type == "text/plain") {
          AddShownLine(node);
          AddText(node);
        } else if (node.type == "text/html" && !hasTextTwin && !IsAttachment(node)) {
          AddShownLine(node);
          AddHtml(node);
        } else {
          AddSizeLine(node);
        }
        return;
    }
  }

  void AddFaults(const MimeNode& leaf) {
    if (const std::optional<FilterMessage> fault = ContentFault(leaf, source_)) {
      faults_.push_back(PartReport(leaf, FilterText(*fault)));
    }
  }

  void AddText(const MimeNode& leaf) {
    converter_.AppendBody(text_, ReadContent(leaf), CharsetOf(leaf), road_.bodyMode);
    EndLine();
  }

  // The HTML is made Unicode before its text is taken out, and that text then goes to the
  // message's code. The decoded content is held in `html` because the charset may have to be found
  // inside it.
  void AddHtml(const MimeNode& leaf) {
    const Text html = ReadContent(leaf);
    converter_.AppendUnicodeText(
        text_, HtmlText(converter_.UnicodeText(html, TextCharsetOf(leaf, html))));
    EndLine();
  }

  // The leaf's content decoded, read for the last time.
  Text ReadContent(const MimeNode& leaf) {
    // Decoding must precede the release, and each leaf may come here just once; AddPart keeps to
    // this by taking one branch for a leaf.
    Text content = DecodedContent(leaf);
    if (releasesContents_) ReleaseContent(leaf, source_);
    return content;
  }

  // Looks at all of text_, not at the last part, so an empty part after a finished line adds no
  // empty line, and an empty body stays empty.
  void EndLine() {
    if (!text_.empty() && !text_.ends_with(CrLf)) text_.append(CrLf);
  }

  void AddTypeAndName(const MimeNode& node) {
    text_.append(messages::FilterPartBegin).append(node.type);
    if (const char* name = FileNameOf(node)) {
      text_.append(messages::FilterPartSeparator);
      converter_.Append(text_, name, "utf-8", SpecialConversion::None);
    }
  }

  // "[type; file name]", the file name only when the part has one.
  void AddShownLine(const MimeNode& node) {
    AddTypeAndName(node);
    text_.append(messages::FilterPartShownEnd).append(CrLf);
  }

  // "[type; file name; size bytes]".
  void AddSizeLine(const MimeNode& node) {
    AddTypeAndName(node);
    // The size is that of the decoded content: a base64 part holding "QUJD" counts 3 bytes, not 4.
    text_.append(messages::FilterPartSeparator)
        .append(std::to_string(ReadContent(node).size()))
        .append(messages::FilterPartEnd)
        .append(CrLf);
  }

  MailTextConverter converter_;
  const MailRoad& road_;
  FilterCode to_;
  TextView source_;
  bool releasesContents_;
  Text header_;
  Text text_;  // the header, then the body once the header is done
  bool unmappedInHeader_ = false;
  std::vector<std::string> faults_;
};

}  // namespace

ConvertedMessage ConvertMimeMessage(TextView message, const MailRoad& road, FilterCode to) {
  return BuildConvertedMessage(message, [&](MimeTree& tree, ConvertedMessage& converted) {
    // Read before the contents, which may be given back as they are read.
    const bool crLf = EndsLinesWithCrLf(message);
    ReadingView view(road, to, tree.source, ReleasesContents(tree, road.releasesContents));
    view.AddMessage(tree.root);
    TakeCounts(view.converter(), converted);
    converted.faults.insert(converted.faults.end(), view.faults().begin(), view.faults().end());

    const TextView lineBreak = crLf ? CrLf : TextView("\n");
    Text header = std::move(view.header());
    Text body = std::move(view.body());
    // TakeCounts has set this offset for a text with CR LF breaks. It is corrected while header
    // and body still have them, since WithLfLineBreaks removes the very breaks to be counted.
    std::size_t unmappedAt = converted.utf8.firstUnmappedOffset;
    if (!crLf) unmappedAt = OffsetWithLfLineBreaks(view.unmappedInHeader() ? header : body,
                                                   unmappedAt);
    if (!to.utf8) {
      OutputText headerOutput = ConvertKsForOutput(std::move(header), to.code);
      OutputText bodyOutput = ConvertKsForOutput(std::move(body), to.code);
      header = std::move(headerOutput.text);
      body = std::move(bodyOutput.text);
      // Added to the converter's own count, which TakeCounts assigns and would overwrite if it ran
      // later.
      converted.unfitCharacters += headerOutput.unfitCharacters + bodyOutput.unfitCharacters;
    }
    if (!crLf) {
      header = WithLfLineBreaks(std::move(header));
      body = WithLfLineBreaks(std::move(body));
    }
    const TransferEncoding encoding = FittingTransferEncoding(body);
    // A MIME-Version field of the message was already copied with its other fields, so one is
    // added just where it is missing.
    if (FieldNamed(tree.root, "MIME-Version") == nullptr) {
      header.append("MIME-Version: 1.0").append(lineBreak);
    }
    header.append("Content-Type: text/plain; charset=")
        .append(MimeCharsetName(to))
        .append(lineBreak)
        .append("Content-Transfer-Encoding: ")
        .append(TransferEncodingName(encoding))
        .append(lineBreak)
        .append(lineBreak);
    // Waits until the header is complete, as an offset in the body moves by its full length: 10 in
    // the body behind a header of 200 bytes becomes 210.
    if (!view.unmappedInHeader()) unmappedAt += header.size();
    converted.utf8.firstUnmappedOffset = unmappedAt;
    converted.pieces.push_back(std::move(header));
    converted.pieces.push_back(Encoded(std::move(body), encoding, lineBreak));
  });
}

ConvertedMessage ConvertMailMessage(TextView message, const MailRoad& road, FilterCode to) {
  return road.rewrite ? RewriteMimeMessage(message, road, to)
                      : ConvertMimeMessage(message, road, to);
}

// Pieces of 3, 10 and 2 bytes: the 10 are moved, room is made for 15, the 3 go in front and the 2
// behind. The pieces before the largest are joined first, so its bytes are shifted once, however
// many there are.
Text JoinedText(std::vector<Text> pieces) {
  if (pieces.empty()) return {};
  const auto largest = std::max_element(
      pieces.begin(), pieces.end(),
      [](const Text& one, const Text& other) { return one.size() < other.size(); });
  std::size_t size = 0;
  for (const Text& piece : pieces) size += piece.size();
  Text before;
  for (auto piece = pieces.begin(); piece != largest; ++piece) before.append(*piece);
  Text joined = std::move(*largest);
  joined.reserve(size);
  joined.insert(0, before);
  for (auto piece = largest + 1; piece != pieces.end(); ++piece) joined.append(*piece);
  return joined;
}

}  // namespace tavelnor
