/*
 * Checks the reader that takes a given number of comma-separated fields from a stream: how it
 * parts, unquotes and trims them, that a stream ending too soon raises an error, and where it
 * leaves the stream.
 */
#include "core/comma_separated_fields.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/error_kinds.h"
#include "tests/support/error_number_of.h"

namespace tavelnor {
namespace {

std::vector<Text> Read(const Text& content, std::size_t count) {
  std::istringstream in(content);
  return ReadCommaSeparatedFields(in, count);
}

struct FieldsCase {
  const char* name;
  Text content;
  std::vector<Text> fields;
};

TEST(CommaSeparatedFields, SplitsQuotesAndTrims) {
  // A line end parts fields as a comma does, and CR LF counts once: "a\r\n\r\nb" is "a", an empty
  // field and "b".
  const FieldsCase cases[] = {
      {"Commas", "a,b,c", {"a", "b", "c"}},
      {"QuotedHoldsComma", "\"a,b\",c", {"a,b", "c"}},
      {"QuotedKeepsSpaces", "\" a \",b", {" a ", "b"}},
      {"QuotedHoldsLineEnd", "\"a\r\nb\",c", {"a\r\nb", "c"}},
      {"AfterClosingQuoteDropped", "\"a\"x y,b", {"a", "b"}},
      {"SpacesAroundQuoted", "  \"a\"  ,b", {"a", "b"}},
      {"UnquotedTrimmed", "  a b  ,  c", {"a b", "c"}},
      {"TabsAreNotSpaces", "\ta\t,b", {"\ta\t", "b"}},
      {"EmptyFields", ",,x", {"", "", "x"}},
      {"SpacesOnlyIsEmpty", "   ,x", {"", "x"}},
      {"EmptyQuoted", "\"\",x", {"", "x"}},
      {"CrLfLineEnds", "a,b\r\nc,d", {"a", "b", "c", "d"}},
      {"LfLineEnds", "a,b\nc,d", {"a", "b", "c", "d"}},
      {"CrLineEnds", "a,b\rc,d", {"a", "b", "c", "d"}},
      {"EmptyLineIsEmptyField", "a\r\n\r\nb", {"a", "", "b"}},
      {"CommaThenLineEnd", "a,\r\nb", {"a", "", "b"}},
      {"RawHighBytes", "\x82\xA0,\x85\xA0", {"\x82\xA0", "\x85\xA0"}},
      {"RestIgnored", "a,b,\"never closed", {"a", "b"}},
      {"UnterminatedQuoteRunsToEnd", "a,\"b,c", {"a", "b,c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row's own number of fields is the count asked for. RestIgnored thus asks for two and
    // never meets the open quote behind them.
    EXPECT_EQ(Read(c.content, c.fields.size()), c.fields);
  }
}

TEST(CommaSeparatedFields, EndBeforeLastFieldFailsWithInputPastEndOfFile) {
  // A last comma with nothing or only spaces after it does not make an empty third field; in
  // "a,\r\nb" above, the line end does.
  const Text shortContents[] = {"", "a,b", "a,b\r\n", "a,b,", "a,b,   "};
  for (const Text& content : shortContents) {
    SCOPED_TRACE(content);
    EXPECT_EQ(ErrorNumberOf([&] { Read(content, 3); }), ErrInputPastEndOfFile);
  }
}

TEST(CommaSeparatedFields, ReadsNothingBeyondTheLastField) {
  std::istringstream in("a,b,rest");
  EXPECT_EQ(ReadCommaSeparatedFields(in, 2), (std::vector<Text>{"a", "b"}));
  // The comma that ends "b" is taken along with it, so the stream goes on at "rest".
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "rest");
}

}  // namespace
}  // namespace tavelnor
