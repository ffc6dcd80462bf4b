/*
 * Checks how a NUL-filled buffer becomes plain text: the cut at the first NUL comes first, then
 * trailing blanks go, so blanks just before the NUL are dropped too.
 */
#include "core/settings/trim_nul.h"

#include <gtest/gtest.h>

namespace tavelnor {
namespace {

TEST(TrimNul, CutsAtFirstNulAndDropsTrailingBlanks) {
  struct Case {
    const char* name;
    Text buffer;
    Text expected;
  };
  // Rows with a NUL inside give an explicit length, since a Text built from the bare literal would
  // end at that NUL.
  const Case cases[] = {
      {"Empty", "", ""},
      {"NoNulNoBlanks", "Gulim", "Gulim"},
      {"FilledBuffer", Text("Gulim\0\0\0\0", 9), "Gulim"},
      {"TextAfterNulDropped", Text("a:\\x.txt\0b:\\y.txt", 17), "a:\\x.txt"},
      {"BlanksBeforeNul", Text("name   \0  ", 10), "name"},
      {"LeadingBlanksKept", "  name  ", "  name"},
      {"NulFirst", Text("\0name", 5), ""},
      {"OnlyBlanks", "   ", ""},
      {"TabIsNotABlank", "name\t", "name\t"},
      {"DoubleByteKept", "\x83\x41 ", "\x83\x41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TrimNul(c.buffer), c.expected);
  }
}

}  // namespace
}  // namespace tavelnor
