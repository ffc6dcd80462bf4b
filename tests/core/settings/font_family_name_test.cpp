/*
 * Checks that WithoutFoundryTag takes a bracketed tag and the blank before it off the end of a
 * font name.
 */
#include "core/settings/font_family_name.h"

#include <gtest/gtest.h>

namespace tavelnor {
namespace {

TEST(WithoutFoundryTag, TakesOffOnlyATrailingTag) {
  // A name that is nothing but a tag stays whole.
  const struct {
    std::string_view tagged;
    std::string_view family;
  } cases[] = {
      {"P052 [urw]", "P052"},
      {"Noto Sans CJK JP [GOOG]", "Noto Sans CJK JP"},
      {"DejaVu Sans", "DejaVu Sans"},
      {"[urw]", "[urw]"},
      {"Odd [name] here", "Odd [name] here"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutFoundryTag(c.tagged), c.family) << c.tagged;
}

}  // namespace
}  // namespace tavelnor
