/*
 * Checks conversion between pixels and twips, 1440 to the inch, at several resolutions: exact
 * values, rounding, and clamping to the range of int.
 */
#include "platform/qt/twips.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavelnor {
namespace {

TEST(Twips, FifteenPerPixelAt96Dpi) {
  EXPECT_EQ(PixelsToTwips(640, 96), 9600);
  EXPECT_EQ(PixelsToTwips(480, 96), 7200);
  EXPECT_EQ(TwipsToPixels(5760, 96), 384);
  // -7 pixels are -105 twips, and come back as -7.
  EXPECT_EQ(TwipsToPixels(PixelsToTwips(-7, 96), 96), -7);
}

TEST(Twips, OtherResolutionsRoundToTheNearest) {
  EXPECT_EQ(PixelsToTwips(100, 120), 1200);  // 12 per pixel
  EXPECT_EQ(TwipsToPixels(1440, 144), 144);
  EXPECT_EQ(TwipsToPixels(1447, 96), 96);  // 96.47 pixels
  EXPECT_EQ(TwipsToPixels(1448, 96), 97);  // 96.53 pixels
}

// A window as large as the toolkit allows (16777215 pixels) once overflowed the conversion.
TEST(Twips, ResultsBeyondIntStopAtItsEnds) {
  // The result fits an int, but 16777215 * 1440 on the way to it does not.
  EXPECT_EQ(PixelsToTwips(16777215, 96), 251658225);
  EXPECT_EQ(PixelsToTwips(std::numeric_limits<int>::max(), 96), std::numeric_limits<int>::max());
  EXPECT_EQ(PixelsToTwips(std::numeric_limits<int>::min(), 96), std::numeric_limits<int>::min());
  // At 1440000 dpi a twip is 1000 pixels.
  EXPECT_EQ(TwipsToPixels(std::numeric_limits<int>::max(), 1440000),
            std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace tavelnor
