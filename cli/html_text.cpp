#include "cli/html_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string_view>

namespace tavelnor {
namespace {

struct DocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentFree>;

constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                              HTML_PARSE_NONET | HTML_PARSE_NOIMPLIED;

DocumentPtr ParseHtml(TextView html, const char* encoding, int options) {
  static std::once_flag started;
  std::call_once(started, [] { xmlInitParser(); });
  return DocumentPtr(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr,
                                    encoding, options));
}

std::string_view NameOf(const xmlNode* node) {
  return node->name != nullptr ? reinterpret_cast<const char*>(node->name) : "";
}

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  for (const std::string_view candidate : names) {
    if (candidate == name) return true;
  }
  return false;
}

constexpr std::array<std::string_view, 7> kLeftOut = {"head",   "script", "style", "template",
                                                      "noscript", "title", "object"};
constexpr std::array<std::string_view, 38> kBlocks = {
    "address", "article",  "aside",      "blockquote", "body",   "caption", "center", "dd",
    "details", "dialog",   "dir",        "div",        "dl",     "dt",      "fieldset",
    "figcaption", "figure", "footer",    "form",       "h1",     "h2",      "h3",     "h4",
    "h5",      "h6",       "header",     "hr",         "html",   "li",      "main",   "nav",
    "ol",      "p",        "pre",        "section",    "table",  "tr",      "ul"};

std::string AttributeOf(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

class TextWriter {
 public:
  void Walk(const xmlNode* node, bool preformatted) {
    for (; node != nullptr; node = node->next) {
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        AddText(reinterpret_cast<const char*>(node->content), preformatted);
        continue;
      }
      if (node->type != XML_ELEMENT_NODE) continue;
      const std::string_view name = NameOf(node);
      if (IsOneOf(name, kLeftOut)) continue;
      if (name == "br") {
        text_.push_back('\n');
        atLineStart_ = true;
        blankPending_ = false;
        continue;
      }
      const bool block = IsOneOf(name, kBlocks);
      if (block) EndLine();
      if ((name == "td" || name == "th") && !atLineStart_) blankPending_ = true;
      if (name == "img") AddText(AttributeOf(node, "alt"), false);
      const std::size_t before = text_.size();
      Walk(node->children, preformatted || name == "pre");
      if (name == "a") AddLinkAddress(node, TextView(text_).substr(before));
      if (block) EndLine();
    }
  }

  Text Take() && {
    EndLine();
    return std::move(text_);
  }

 private:
  void AddText(std::string_view text, bool preformatted) {
    for (std::size_t index = 0; index < text.size(); ++index) {
      const char c = text[index];
      // A no-break space (U+00A0) is a blank like any other.
      const bool noBreakSpace = text.substr(index, 2) == "\xC2\xA0";
      if (preformatted && !noBreakSpace) {
        text_.push_back(c == '\r' ? '\n' : c);
        atLineStart_ = c == '\n' || c == '\r';
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || noBreakSpace) {
        if (noBreakSpace) ++index;
        blankPending_ = !atLineStart_;
        continue;
      }
      if (blankPending_) text_.push_back(' ');
      blankPending_ = false;
      atLineStart_ = false;
      text_.push_back(c);
    }
  }

  void AddLinkAddress(const xmlNode* link, TextView linkText) {
    const std::string address = AttributeOf(link, "href");
    linkText.remove_prefix(std::min(linkText.find_first_not_of(' '), linkText.size()));
    if (address.empty() || address.starts_with("#") || address.starts_with("javascript:")) {
      return;
    }
    if (linkText == address || (address.starts_with("mailto:") && linkText == address.substr(7))) {
      return;
    }
    AddText(" <" + address + ">", false);
  }

  void EndLine() {
    if (!atLineStart_) text_.push_back('\n');
    atLineStart_ = true;
    blankPending_ = false;
  }

  Text text_;
  bool atLineStart_ = true;
  bool blankPending_ = false;
};

}  // namespace

std::string HtmlDeclaredCharset(TextView html) {
  // Given no encoding, the parser takes the one the meta element names, and keeps its name.
  const DocumentPtr document = ParseHtml(html, nullptr, kParseOptions);
  if (!document || document->encoding == nullptr) return {};
  return reinterpret_cast<const char*>(document->encoding);
}

Text HtmlText(TextView html) {
  const DocumentPtr document = ParseHtml(html, "UTF-8", kParseOptions | HTML_PARSE_IGNORE_ENC);
  if (!document) return {};
  TextWriter writer;
  writer.Walk(document->children, false);
  return std::move(writer).Take();
}

}  // namespace tavelnor
