/*
 * Checks with fixed texts how line ends are recognised and how CR LF is turned into LF.
 */
#include "core/text/line_ends.h"

#include <gtest/gtest.h>

namespace tavelnor {
namespace {

TEST(HasOnlyLfLineEnds, NeedsAnLfAndNoCrLf) {
  const struct {
    const char* name;
    Text text;
    bool onlyLf;
  } cases[] = {
      {"LF lines", "a\nb\n", true},
      {"CR LF lines", "a\r\nb", false},
      {"both", "a\nb\r\n", false},
      {"a lone CR ends no line", "a\rb\nc", true},
      {"no line end", "abc", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HasOnlyLfLineEnds(c.text), c.onlyLf);
  }
}

TEST(WithLfLineEnds, MakesEveryCrLfAnLfAndLeavesLoneCrs) {
  // Only a CR directly before an LF goes: "\r\r\n" keeps its first CR, and the CR after the last
  // LF stays.
  EXPECT_EQ(WithLfLineEnds("a\r\nb\r\r\n\rc\n\r"), "a\nb\r\n\rc\n\r");
  EXPECT_EQ(WithLfLineEnds("\r\n\r\n"), "\n\n");
  EXPECT_EQ(WithLfLineEnds(""), "");
}

}  // namespace
}  // namespace tavelnor
