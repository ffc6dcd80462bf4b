/*
 * Checks how text is read as a decimal or &H number, and how halves are rounded.
 */
#include "core/settings/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/settings/round_half_even.h"

namespace tavelnor {
namespace {

TEST(ReadNumber, DecimalAndHexadecimalForms) {
  struct Case {
    const char* name;
    Text text;
    double expected;
  };
  // Reading stops at the first character that does not fit, and gives 0 if no number came before
  // it. The count of hex digits sets the width: four are signed 16 bits, so &HFFFF is -1, while
  // &H0FFFF has five and is 65535. &H80000008 is 2147483656 - 4294967296 = -2147483640.
  const Case cases[] = {
      {"Integer", "12", 12},
      {"Fraction", "13.5", 13.5},
      {"LeadingBlanksSkipped", "   7.25", 7.25},
      {"Negative", "-2147483640", -2147483640.0},
      {"PlusSign", "+4", 4},
      {"FractionOnly", ".5", 0.5},
      {"TrailingPoint", "5.", 5},
      {"StopsAtLetter", "12pt", 12},
      {"StopsAtSecondPoint", "1.2.3", 1.2},
      {"NoExponent", "1E3", 1},
      {"StopsAtInnerBlank", "1 2", 1},
      {"Empty", "", 0},
      {"NotANumber", "abc", 0},
      {"SignOnly", "-", 0},
      {"PointOnly", ".", 0},
      {"NegativeZeroIsZero", "-0", 0},
      {"HexRed", "&HFF", 255},
      {"HexLowerCase", "&hff", 255},
      {"HexAfterBlanks", "  &H10", 16},
      {"HexStopsAtNonDigit", "&H1G", 1},
      {"HexFourDigitsAreSixteenBit", "&HFFFF", -1},
      {"HexSixteenBitLowest", "&H8000", -32768},
      {"HexSixteenBitHighest", "&H7FFF", 32767},
      {"HexFiveDigitsAreThirtyTwoBit", "&H0FFFF", 65535},
      {"HexFiveDigits", "&H10000", 65536},
      {"HexSystemWindowText", "&H80000008", -2147483640.0},
      {"HexEightDigitsAllSet", "&HFFFFFFFF", -1},
      {"HexNineDigitsDoNotFit", "&H123456789", 0},
      {"HexWithoutDigits", "&H", 0},
      {"HexWithoutDigitsBeforeLetter", "&HG", 0},
      {"AmpersandAlone", "&", 0},
      {"OctalNotRead", "&O17", 0},
      {"SignBeforeHex", "-&HFF", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double value = ReadNumber(c.text);
    EXPECT_EQ(value, c.expected);
    // Negative zero compares equal to 0 and would pass the line above, so its sign bit is checked
    // separately.
    EXPECT_FALSE(std::signbit(value) && value == 0);
  }
}

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    double expected;
  };
  // 721.5 goes up and 724.5 down, both to the even side; 2.4999 and 2.5001 are no ties and go to
  // the nearest number.
  const Case cases[] = {
      {0.5, 0},    {1.5, 2},  {2.5, 2},   {721.5, 722}, {724.5, 724}, {2.4999, 2},
      {2.5001, 3}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},   {-2.6, -3},   {5760, 5760},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundHalfToEven(c.value), c.expected);
  }
}

}  // namespace
}  // namespace tavelnor
