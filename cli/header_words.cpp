#include "cli/header_words.h"

#include <glib.h>

#include <vector>

#include "cli/run_filter.h"
#include "core/korean/iso_designator.h"
#include "core/korean/ks_to_iso.h"

namespace tavelnor {
namespace {

// Folded lines are kept to this length where the words allow.
constexpr std::size_t kFoldedLine = 76;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsEightBit(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool HoldsEightBit(TextView text) {
  for (const char c : text) {
    if (IsEightBit(c)) return true;
  }
  return false;
}

// The length of the character at `index` in the message's code.
std::size_t CharacterLength(TextView text, std::size_t index, bool utf8) {
  const auto byte = static_cast<unsigned char>(text[index]);
  std::size_t length = 1;
  if (utf8) {
    length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
  } else if (byte >= 0x80) {
    length = 2;
  }
  return std::min(length, text.size() - index);
}

// Bytes of the message's code one word holds: its base64 and "=?charset?B?" "?=" within 75.
std::size_t WordBytes(FilterCode to) {
  // ISO-2022-KR spends a designator and shifts: at most 4 + 4/3 of the KS bytes.
  if (!to.utf8 && to.code == DocumentCode::Iso2022Kr) return 24;
  return 45;
}

Text InOutputCode(TextView piece, FilterCode to) {
  if (to.utf8 || to.code == DocumentCode::Ks) return Text(piece);
  if (to.code == DocumentCode::ShiftKs) return ConvertKsForOutput(Text(piece), to.code).text;
  // An encoded word stands alone: its designator without the line break after it.
  Text iso = ConvertKsToIso(piece);
  const std::size_t afterDesignator = IsoDesignator.size();
  const std::size_t lineBreak = iso.find_first_not_of("\r\n", afterDesignator);
  iso.erase(afterDesignator, (lineBreak == Text::npos ? iso.size() : lineBreak) - afterDesignator);
  return iso;
}

// Some readers join the base64 of neighbouring words before decoding it, which padding in the
// middle would garble: a word that is not the last holds a multiple of three bytes where a
// few characters fewer allow it.
constexpr int kMostCharactersGivenBack = 8;

std::vector<Text> EncodedWords(TextView run, FilterCode to) {
  std::vector<Text> words;
  const std::size_t most = WordBytes(to);
  std::size_t at = 0;
  while (at < run.size()) {
    std::vector<std::size_t> ends;  // where the word may end, the longest last
    std::size_t end = at;
    while (end < run.size()) {
      const std::size_t length = CharacterLength(run, end, to.utf8);
      if (end + length - at > most) break;
      end += length;
      ends.push_back(end);
    }
    if (ends.empty()) ends.push_back(at + CharacterLength(run, at, to.utf8));
    Text bytes = InOutputCode(run.substr(at, ends.back() - at), to);
    end = ends.back();
    for (int given = 1; end < run.size() && bytes.size() % 3 != 0 &&
                        given <= kMostCharactersGivenBack &&
                        ends.size() > static_cast<std::size_t>(given);
         ++given) {
      const std::size_t shorter = ends[ends.size() - 1 - given];
      Text fewer = InOutputCode(run.substr(at, shorter - at), to);
      if (fewer.size() % 3 == 0) {
        bytes = std::move(fewer);
        end = shorter;
      }
    }
    gchar* base64 = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    Text word("=?");
    word.append(MimeCharsetName(to)).append("?B?").append(base64).append("?=");
    g_free(base64);
    words.push_back(std::move(word));
    at = end;
  }
  return words;
}

// A token: a blank-separated word of the value, with the blanks before it.
struct Token {
  TextView blanks;
  TextView word;
};

std::vector<Token> Tokens(TextView value) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < value.size()) {
    std::size_t wordBegin = at;
    while (wordBegin < value.size() && IsBlank(value[wordBegin])) ++wordBegin;
    std::size_t wordEnd = wordBegin;
    while (wordEnd < value.size() && !IsBlank(value[wordEnd])) ++wordEnd;
    tokens.push_back({value.substr(at, wordBegin - at), value.substr(wordBegin, wordEnd - wordBegin)});
    at = wordEnd;
  }
  return tokens;
}

// Writes pieces of a field, folding before a piece that would pass the line's length.
class FieldWriter {
 public:
  FieldWriter(std::string_view name, TextView lineBreak) : lineBreak_(lineBreak) {
    text_.append(name).append(":");
    column_ = text_.size();
  }

  // `blanks` go before `piece`, or become the fold.
  void Add(TextView blanks, TextView piece) {
    if (!blanks.empty() && column_ + blanks.size() + piece.size() > kFoldedLine && anyPiece_) {
      text_.append(lineBreak_).append(blanks);
      column_ = blanks.size();
    } else {
      text_.append(blanks);
      column_ += blanks.size();
    }
    text_.append(piece);
    column_ += piece.size();
    anyPiece_ = true;
  }

  Text Take() && {
    text_.append(lineBreak_);
    return std::move(text_);
  }

 private:
  TextView lineBreak_;
  Text text_;
  std::size_t column_ = 0;
  bool anyPiece_ = false;  // the first piece stays on the name's line
};

constexpr std::string_view kOpeners = "\"(<=:";
constexpr std::string_view kClosers = "\")>,;:";

}  // namespace

std::string_view MimeCharsetName(FilterCode code) {
  if (code.utf8) return "utf-8";
  switch (code.code) {
    case DocumentCode::Ks: return "euc-kr";
    case DocumentCode::Iso2022Kr: return "iso-2022-kr";
    case DocumentCode::ShiftKs: return "x-shift-ks";
  }
  return {};
}

Text EncodedHeaderField(std::string_view name, TextView value, FilterCode to, TextView lineBreak) {
  FieldWriter field(name, lineBreak);
  const std::vector<Token> tokens = Tokens(value);
  for (std::size_t index = 0; index < tokens.size();) {
    const Token& first = tokens[index];
    TextView blanks = index == 0 && first.blanks.empty() ? TextView(" ") : first.blanks;
    if (!HoldsEightBit(first.word)) {
      field.Add(blanks, first.word);
      ++index;
      continue;
    }
    // The run: this token and the 8-bit ones right after it, with the blanks between them.
    std::size_t last = index;
    while (last + 1 < tokens.size() && HoldsEightBit(tokens[last + 1].word)) ++last;
    const char* runBegin = first.word.data();
    const char* runEnd = tokens[last].word.data() + tokens[last].word.size();
    TextView run(runBegin, static_cast<std::size_t>(runEnd - runBegin));
    // Punctuation around the run stays outside the words.
    std::size_t head = 0;
    for (std::size_t at = 0; at < run.size() && !IsEightBit(run[at]); ++at) {
      if (kOpeners.find(run[at]) != TextView::npos) head = at + 1;
    }
    std::size_t tail = run.size();
    for (std::size_t at = run.size(); at > 0 && !IsEightBit(run[at - 1]); --at) {
      if (kClosers.find(run[at - 1]) != TextView::npos) tail = at - 1;
    }
    const std::vector<Text> words = EncodedWords(run.substr(head, tail - head), to);
    Text opening(run.substr(0, head));
    for (std::size_t word = 0; word < words.size(); ++word) {
      Text piece = word == 0 ? opening + words[word] : words[word];
      if (word + 1 == words.size()) piece.append(run.substr(tail));
      field.Add(word == 0 ? blanks : TextView(" "), piece);
    }
    index = last + 1;
  }
  return std::move(field).Take();
}

}  // namespace tavelnor
