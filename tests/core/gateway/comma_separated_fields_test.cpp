/*
 * Checks the reader that takes a given number of comma-separated fields from a view in memory,
 * hands them one by one to a callback, and returns how many bytes it took, or nothing when the
 * content ends too soon.
 */
#include "core/gateway/comma_separated_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace tavelnor {
namespace {

std::optional<std::vector<Text>> Read(TextView content, std::size_t count) {
  // The callback is given views; each is copied into a Text, so the result does not depend on what
  // they point into.
  std::vector<Text> fields;
  const auto taken =
      ReadCommaSeparatedFields(content, count, [&](TextView field) { fields.emplace_back(field); });
  // Fields handed over before the content ran out are dropped here, so a failure compares as
  // nullopt and not as a shorter list.
  if (!taken) return std::nullopt;
  return fields;
}

struct FieldsCase {
  const char* name;
  Text content;
  std::vector<Text> fields;
};

TEST(CommaSeparatedFields, SplitsQuotesAndTrims) {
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
    // The row's number of fields is also the count asked for, so UnterminatedQuoteRunsToEnd needs
    // its second field ended by the end of the content.
    EXPECT_EQ(Read(c.content, c.fields.size()), std::optional(c.fields));
  }
}

TEST(CommaSeparatedFields, EndBeforeLastFieldGivesNothing) {
  const Text shortContents[] = {"", "a,b", "a,b\r\n", "a,b,", "a,b,   "};
  for (const Text& content : shortContents) {
    SCOPED_TRACE(content);
    EXPECT_EQ(Read(content, 3), std::nullopt);
  }
}

TEST(CommaSeparatedFields, GivesWhereTheLastFieldEnds) {
  // The count includes what ends the last field: 4 for "a,b,rest", 5 with CR LF, and 7 where an
  // "x" dropped after the closing quote and a CR are taken too. With nothing behind "b" it is 3,
  // the whole content.
  const std::pair<TextView, TextView> cases[] = {
      {"a,b,rest", "rest"}, {"a,b\r\nrest", "rest"}, {"a,\"b\"x\rrest", "rest"}, {"a,b", ""}};
  for (const auto& [content, rest] : cases) {
    SCOPED_TRACE(content);
    const std::optional<std::size_t> taken = ReadCommaSeparatedFields(content, 2, [](TextView) {});
    // ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(taken);
    EXPECT_EQ(content.substr(*taken), rest);
  }
}

}  // namespace
}  // namespace tavelnor
