/*
 * Checks that 0xA0 becomes a space while other bytes, its neighbours 0x9F and 0xA1 included, stay.
 */
#include "core/gateway/replace_a0_with_space.h"

#include <gtest/gtest.h>

namespace tavelnor {
namespace {

TEST(ReplaceA0WithSpace, OnlyA0BecomesSpace) {
  EXPECT_EQ(ReplaceA0WithSpace(""), "");
  EXPECT_EQ(ReplaceA0WithSpace("\xA0" "A\xA0\xA0\xB0\xA1\x9F\xA1\r\n"),
            " A  \xB0\xA1\x9F\xA1\r\n");
}

}  // namespace
}  // namespace tavelnor
