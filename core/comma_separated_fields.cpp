/*
 * Pulls fields one at a time from a stream's buffer, looking at most one byte ahead. Each read
 * skips leading spaces, takes a quoted or plain field, then consumes one separator, so the next
 * read starts where a field does. Reading stops after the requested count, leaving the rest in the
 * stream.
 */
#include "core/comma_separated_fields.h"

#include <streambuf>

#include "core/error_kinds.h"

namespace tavelnor {
namespace {

using Traits = std::streambuf::traits_type;

constexpr bool IsSeparator(Traits::int_type c) { return c == ',' || c == '\r' || c == '\n'; }

class FieldReader {
 public:
  explicit FieldReader(std::streambuf& source) : source_(source) {}

  // The next field, or false when the text ends where a field would begin.
  bool Read(Text& field) {
    field.clear();
    SkipSpaces();
    if (Peek() == Traits::eof()) return false;
    if (Peek() == '"') {
      source_.sbumpc();
      ReadQuoted(field);
    } else {
      ReadUnquoted(field);
    }
    SkipSeparator();
    return true;
  }

 private:
  Traits::int_type Peek() { return source_.sgetc(); }

  void SkipSpaces() {
    while (Peek() == ' ') source_.sbumpc();
  }

  // The opening quote is already consumed. A doubled quote is no escape: "a""b" gives a, and the
  // rest is dropped. Without a closing quote the field runs to the end of the text.
  void ReadQuoted(Text& field) {
    for (auto c = source_.sbumpc(); c != Traits::eof() && c != '"'; c = source_.sbumpc()) {
      field.push_back(Traits::to_char_type(c));
    }
    SkipToSeparator();
  }

  void ReadUnquoted(Text& field) {
    // The separator is only peeked at, as SkipSeparator must still find it.
    for (auto c = Peek(); c != Traits::eof() && !IsSeparator(c); c = source_.snextc()) {
      field.push_back(Traits::to_char_type(c));
    }
    // Inner spaces stay: "a b " is cut after index 2, giving "a b".
    const auto end = field.find_last_not_of(' ');
    field.erase(end == Text::npos ? 0 : end + 1);
  }

  void SkipToSeparator() {
    while (Peek() != Traits::eof() && !IsSeparator(Peek())) source_.sbumpc();
  }

  // One comma or one line end; CR LF is one line end.
  void SkipSeparator() {
    // At the end of the text this matches nothing, so the last field needs no separator.
    const auto c = source_.sbumpc();
    if (c == '\r' && Peek() == '\n') source_.sbumpc();
  }

  std::streambuf& source_;
};

}  // namespace

std::vector<Text> ReadCommaSeparatedFields(std::istream& in, std::size_t count) {
  std::vector<Text> fields(count);
  FieldReader reader(*in.rdbuf());
  for (Text& field : fields) {
    if (!reader.Read(field)) Raise(ErrInputPastEndOfFile);
  }
  return fields;
}

}  // namespace tavelnor
