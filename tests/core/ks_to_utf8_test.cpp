#include "core/ks_to_utf8.h"

#include <gtest/gtest.h>

namespace tavelnor {
namespace {

TEST(KsToUtf8, MappedTextKeepsAsciiControlsAndLineBreaks) {
  const Utf8Conversion result = ConvertKsToUtf8("A\r\n\xB0\xA1\xC7\xD1\x1B\t\x7F\n\r");
  EXPECT_EQ(result.utf8, "A\r\n가한\x1B\t\x7F\n\r");
  EXPECT_EQ(result.unmappedCount, 0u);
  EXPECT_EQ(result.firstUnmappedOffset, 0u);
}

TEST(KsToUtf8, UnmappedUnitsBecomeReplacementCharacterAndAreCounted) {
  const Utf8Conversion result = ConvertKsToUtf8("\xB0\xA1" "A\xC9\xA1\x80\xB0\x41\xA1");
  EXPECT_EQ(result.utf8, "가A\uFFFD\uFFFD\uFFFDA\uFFFD");
  EXPECT_EQ(result.unmappedCount, 4u);
  EXPECT_EQ(result.firstUnmappedOffset, 3u);
}

TEST(KsToUtf8, EmptyText) {
  const Utf8Conversion result = ConvertKsToUtf8("");
  EXPECT_EQ(result.utf8, "");
  EXPECT_EQ(result.unmappedCount, 0u);
}

}  // namespace
}  // namespace tavelnor
