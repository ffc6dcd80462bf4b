#include "cli/mime_header.h"

#include <glib.h>

#include <optional>
#include <string>
#include <utility>

#include "core/gateway/quoted_printable.h"
#include "core/gateway/transfer_decoding.h"
#include "core/korean/document_code.h"

namespace tavelnor {
namespace {

bool IsBlankOnly(TextView text) {
  return text.find_first_not_of(" \t") == TextView::npos;
}

// Removes the line breaks of folding (and any other) and the blanks at both ends.
Text Unfolded(TextView raw) {
  Text text;
  text.reserve(raw.size());
  for (const char c : raw) {
    // Only the line break goes; the blank that starts a folded line stays, so "a\r\n b" becomes "a
    // b".
    if (c != '\r' && c != '\n') text.push_back(c);
  }
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == Text::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last + 1 - first);
}

// "=?charset?B?text?=" or "=?charset?Q?text?=", with an RFC 2231 language after "*" dropped.
struct EncodedWord {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past "?="
  std::string_view charset;
  char encoding = 'B';
  std::string_view encoded;
};

bool HasNoBlank(TextView text) { return text.find_first_of(" \t") == TextView::npos; }

// An encoded word is at most 75 characters long: a longer one is no word, so that no byte is
// looked at by more than this many possible starts of one.
constexpr std::size_t kMostWordLength = 75;

std::optional<EncodedWord> FindEncodedWord(TextView text, std::size_t from) {
  for (std::size_t begin = text.find("=?", from); begin != TextView::npos;
       begin = text.find("=?", begin + 1)) {
    const TextView word = text.substr(begin, kMostWordLength);
    const std::size_t charsetEnd = word.find('?', 2);
    if (charsetEnd == TextView::npos || charsetEnd + 2 >= word.size()) continue;
    const char encoding = static_cast<char>(g_ascii_toupper(word[charsetEnd + 1]));
    if ((encoding != 'B' && encoding != 'Q') || word[charsetEnd + 2] != '?') continue;
    const std::size_t encodedBegin = charsetEnd + 3;
    const std::size_t encodedEnd = word.find("?=", encodedBegin);
    if (encodedEnd == TextView::npos) continue;
    std::string_view charset = word.substr(2, charsetEnd - 2);
    const TextView encoded = word.substr(encodedBegin, encodedEnd - encodedBegin);
    if (charset.empty() || !HasNoBlank(charset) || !HasNoBlank(encoded)) continue;
    charset = charset.substr(0, charset.find('*'));
    return EncodedWord{.begin = begin,
                       .end = begin + encodedEnd + 2,
                       .charset = charset,
                       .encoding = encoding,
                       .encoded = encoded};
  }
  return std::nullopt;
}

// The Q encoding is Quoted-Printable with "_" for a space; nothing when it is not that.
std::optional<Text> DecodeQ(TextView encoded) {
  Text text(encoded);
  for (char& c : text) {
    if (c == '_') c = ' ';
  }
  return DecodeQuotedPrintable(std::move(text));
}

std::optional<Text> DecodeWord(const EncodedWord& word) {
  if (word.encoding == 'B') return DecodeBase64Body(word.encoded).bytes;
  return DecodeQ(word.encoded);
}

// The header's value is built from pieces: each run of encoded words in one charset, and each
// stretch of text between them.
class DecodedValue {
 public:
  DecodedValue(Text& out, MailTextConverter& converter) : out_(out), converter_(converter) {}

  void AddText(TextView text) {
    FlushWords();
    if (!text.empty()) converter_.Append(out_, text, {}, SpecialConversion::None);
  }

  void AddWord(const EncodedWord& word, TextView source, Text decoded) {
    const std::string charset(word.charset);
    if (inRun_ && g_ascii_strcasecmp(charset.c_str(), runCharset_.c_str()) != 0) FlushWords();
    runCharset_ = charset;
    runBytes_.append(decoded);
    runSource_.append(source);
    inRun_ = true;
  }

  bool InRun() const { return inRun_; }

  void Finish() { FlushWords(); }

 private:
  // A run whose charset cannot be read stays as it came, the blanks between its words too.
  void FlushWords() {
    if (!inRun_) return;
    if (!converter_.AppendWords(out_, runBytes_, runCharset_)) {
      converter_.NoteWordKept(runSource_);
      converter_.Append(out_, runSource_, {}, SpecialConversion::None);
    }
    runBytes_.clear();
    runCharset_.clear();
    runSource_.clear();
    inRun_ = false;
  }

  Text& out_;
  MailTextConverter& converter_;
  std::string runCharset_;
  Text runBytes_;
  Text runSource_;  // the run's words as they came
  bool inRun_ = false;
};

}  // namespace

void AppendHeaderValue(Text& out, TextView raw, MailTextConverter& converter) {
  const Text text = Unfolded(raw);
  DecodedValue value(out, converter);
  std::size_t at = 0;
  while (const std::optional<EncodedWord> word = FindEncodedWord(text, at)) {
    const TextView between = TextView(text).substr(at, word->begin - at);
    std::optional<Text> decoded = DecodeWord(*word);
    // A word that does not decode stays as it came, with the text around it.
    if (!decoded) {
      value.AddText(TextView(text).substr(at, word->end - at));
    } else {
      const bool joinsTheRun = value.InRun() && IsBlankOnly(between);
      if (!joinsTheRun) value.AddText(between);
      const TextView source = TextView(text).substr(joinsTheRun ? at : word->begin,
                                                    word->end - (joinsTheRun ? at : word->begin));
      value.AddWord(*word, source, std::move(*decoded));
    }
    at = word->end;
  }
  value.AddText(TextView(text).substr(at));
  value.Finish();
}

}  // namespace tavelnor
