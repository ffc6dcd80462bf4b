/*
 * Tests the conversions between KS and Shift-KS in both directions, byte for byte. Tables pin
 * known characters and the edges of the code ranges, loops go through whole blocks of byte pairs,
 * and seeded random texts are compared with the reference conversions. ErrorNumberOf turns a
 * failure into a number, with 0 for success, so that a refusal can be compared like a result. The
 * last test also relies on ConvertKsToShiftKs, which builds its input.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/character.h"
#include "core/error_kinds.h"
#include "core/ks_to_shift_ks.h"
#include "core/shift_ks_to_ks.h"
#include "tests/core/random_runs.h"
#include "tests/reference/ks_shift_ks_reference.h"
#include "tests/support/error_number_of.h"

namespace tavelnor {
namespace {

struct ConversionCase {
  const char* name;
  Text input;
  Text expected;
};

// Input that has to be refused with ErrInvalidArgument, so there is no expected text.
struct FailureCase {
  const char* name;
  Text input;
};

TEST(KsToShiftKs, ConvertsByteExact) {
  // Two KS rows share a lead: an odd first byte takes seconds 40 to 9E without 7F, an even one 9F
  // to FC. In hex, C7 D1 gives 81 + (C7 - A1) / 2 = 94 and D1 - 61 = 70. After row DE the lead
  // jumps from 9F to E0. For B1 0D the second byte goes below zero and borrows from the lead: 8900
  // - 54 = 88AC, which happens to be a valid code.
  const ConversionCase cases[] = {
      {"Empty", "", ""},
      {"AsciiAndLineBreakUnchanged", "Hello, world\r\n\t\x01\x7F", "Hello, world\r\n\t\x01\x7F"},
      {"HangulGa", "\xB0\xA1", "\x88\x9F"},
      {"HangulHan", "\xC7\xD1", "\x94\x70"},
      {"ThreeSyllables", "\xB0\xA1\xB3\xAA\xB4\xD9", "\x88\x9F\x8A\x49\x8A\xD7"},
      {"FirstCharacter", "\xA1\xA1", "\x81\x40"},
      {"LastCharacter", "\xFE\xFE", "\xEF\xFC"},
      {"OddRowCellDFGives7E", "\xA1\xDF", "\x81\x7E"},
      {"OddRowCellE0SkipsOver7F", "\xA1\xE0", "\x81\x80"},
      {"RowDDIsLastBelowA0", "\xDD\xA1", "\x9F\x40"},
      {"RowDEIsLastBelowA0", "\xDE\xFE", "\x9F\xFC"},
      {"RowDFJumpsToE0", "\xDF\xA1", "\xE0\x40"},
      {"RowE0", "\xE0\xA1", "\xE0\x9F"},
      {"RowFD", "\xFD\xA1", "\xEF\x40"},
      {"MixedLine", "A\xB0\xA1 B\r\n", "A\x88\x9F B\r\n"},
      {"LoneKsByteAtEndCopied", "A\xB0", "A\xB0"},
      {"BytesOutsideKsRangeCopied", "\x80\xA0\xFF", "\x80\xA0\xFF"},
      {"ByteFFBeforeKsByteAtEnd", "\xFF\xB0", "\xFF\xB0"},
      {"MalformedB1CrBorrowsIntoValidCharacter", "\xB1\x0D", "\x88\xAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertKsToShiftKs(c.input), c.expected);
  }
}

TEST(KsToShiftKs, MalformedPairsFailWithInvalidArgument) {
  // By the same arithmetic B0 0D comes to 880B, with a second byte under 40. A1 0D borrows down to
  // 80AC and DF 0D to DFAC, both outside the lead ranges. A2 41 comes to 813F and A2 FF to 81FD,
  // one step past either end of 40 to FC.
  const FailureCase cases[] = {
      {"B0CrSecondByteTooLow", "\xB0\x0D"},
      {"A1CrBorrowsBelowLeadRange", "\xA1\x0D"},
      {"DFCrBorrowsBelowE0", "\xDF\x0D"},
      {"EvenRowSecondByte41", "\xA2\x41"},
      {"EvenRowSecondByteFF", "\xA2\xFF"},
      {"FailureAfterGoodText", "ABC\xB0\xA1\xB0\x0D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorNumberOf([&] { ConvertKsToShiftKs(c.input); }), ErrInvalidArgument);
  }
}

// Any KS pair, malformed or not, either fails with 5 or builds a valid double-byte code.
TEST(KsToShiftKs, EveryPairFailsOrBuildsValidCode) {
  for (int first = 0xA1; first <= 0xFE; ++first) {
    for (int second = 0; second <= 0xFF; ++second) {
      const Text pair{static_cast<char>(first), static_cast<char>(second)};
      SCOPED_TRACE(testing::Message() << std::hex << first << ' ' << second);
      Text result;
      // On failure the assignment does not happen, so result stays empty and only the number
      // counts.
      const int error = ErrorNumberOf([&] { result = ConvertKsToShiftKs(pair); });
      if (error != 0) {
        EXPECT_EQ(error, ErrInvalidArgument);
      } else {
        // Has to be an ASSERT: the line below reads both bytes.
        ASSERT_EQ(result.size(), 2u);
        EXPECT_TRUE(IsValidDoubleByteCode(ByteAt(result, 0) * 256 + ByteAt(result, 1)));
      }
    }
  }
}

TEST(KsShiftKsRoundTrip, EveryWellFormedPairSurvivesWithinShiftKsRanges) {
  int pairs = 0;
  for (int first = 0xA1; first <= 0xFE; ++first) {
    for (int second = 0xA1; second <= 0xFE; ++second) {
      const Text ks{static_cast<char>(first), static_cast<char>(second)};
      SCOPED_TRACE(testing::Message() << std::hex << first << ' ' << second);
      const Text shiftKs = ConvertKsToShiftKs(ks);
      ASSERT_EQ(shiftKs.size(), 2u);
      const unsigned s1 = ByteAt(shiftKs, 0);
      const unsigned s2 = ByteAt(shiftKs, 1);
      EXPECT_TRUE((s1 >= 0x81 && s1 <= 0x9F) || (s1 >= 0xE0 && s1 <= 0xEF));
      // The second byte alone tells which of the two rows sharing a lead is meant. If the halves
      // overlapped, the way back could not be unique.
      if (first % 2 == 1) {
        EXPECT_TRUE((s2 >= 0x40 && s2 <= 0x7E) || (s2 >= 0x80 && s2 <= 0x9E));
      } else {
        EXPECT_TRUE(s2 >= 0x9F && s2 <= 0xFC);
      }
      EXPECT_EQ(ConvertShiftKsToKs(shiftKs), ks);
      ++pairs;
    }
  }
  // 94 first bytes times 94 second bytes.
  EXPECT_EQ(pairs, 8836);
}

TEST(ShiftKsToKs, ConvertsByteExact) {
  // Leads below E0 count from 81 and those from E0 carry on after 9F, so A0 40 gives DF A1 just as
  // E0 40 does. The second byte may lie outside the Shift-KS range: in 88 0D it becomes 0D - 40 +
  // A1 = 6E. A lead with nothing after it is dropped, whereas the KS direction copies its lone
  // byte.
  const ConversionCase cases[] = {
      {"Empty", "", ""},
      {"AsciiAndLineBreakUnchanged", "Hello, world\r\n\t\x01\x7F", "Hello, world\r\n\t\x01\x7F"},
      {"HangulGa", "\x88\x9F", "\xB0\xA1"},
      {"HangulHan", "\x94\x70", "\xC7\xD1"},
      {"ThreeSyllables", "\x88\x9F\x8A\x49\x8A\xD7", "\xB0\xA1\xB3\xAA\xB4\xD9"},
      {"FirstCharacter", "\x81\x40", "\xA1\xA1"},
      {"LastCharacter", "\xEF\xFC", "\xFE\xFE"},
      {"LeadF040GivesFFA1", "\xF0\x40", "\xFF\xA1"},
      {"LeadB0Second9EStillFits", "\xB0\x9E", "\xFF\xFE"},
      {"ByteA0StartsPair", "\xA0\x40", "\xDF\xA1"},
      {"ControlSecondByteTakenIntoPair", "\x88\x0D", "\xAF\x6E"},
      {"MixedLine", "A\x88\x9F B\r\n", "A\xB0\xA1 B\r\n"},
      {"LoneLeadAtEndDropped", "A\x88", "A"},
      {"LoneLeadAfterPairDropped", "\x88\x9F\x88", "\xB0\xA1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertShiftKsToKs(c.input), c.expected);
  }
}

TEST(ShiftKsToKs, PairsBeyondKsFailWithInvalidArgument) {
  // These pairs would need a KS byte above FF. Lead B1 is 30 hex above 81, and 2 * 30 + A1 = 101,
  // which is how half-width katakana such as B1 B2 get caught. Second byte FE would become FE + 2
  // = 100.
  const FailureCase cases[] = {
      {"LeadF09F", "\xF0\x9F"},
      {"LeadF140", "\xF1\x40"},
      {"LeadB0SecondByte9F", "\xB0\x9F"},
      {"LeadB140", "\xB1\x40"},
      {"LeadDF40", "\xDF\x40"},
      {"LeadFF40", "\xFF\x40"},
      {"SecondByteFE", "\x88\xFE"},
      {"SecondByteFF", "\x81\xFF"},
      {"HalfWidthKatakanaInText", "AB\xB1\xB2" "CD"},
      {"ShiftJisKanjiF1", "\x88\x9F\xF1\x9F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorNumberOf([&] { ConvertShiftKsToKs(c.input); }), ErrInvalidArgument);
  }
}

// The refused pairs are exactly those the KS bytes of which would pass 255.
TEST(ShiftKsToKs, EveryPairFailsExactlyWhenKsBytesOverflow) {
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int second = 0; second <= 0xFF; ++second) {
      const Text pair{static_cast<char>(lead), static_cast<char>(second)};
      SCOPED_TRACE(testing::Message() << std::hex << lead << ' ' << second);
      const bool leadTooHigh = (lead >= 0xB1 && lead <= 0xDF) || lead >= 0xF1;
      // With a second byte below 9F these two leads give FF, the last value that fits; from 9F on
      // the row is one higher and passes it.
      const bool leadAtEdgeWithHighSecond = (lead == 0xB0 || lead == 0xF0) && second >= 0x9F;
      const bool secondTooHigh = second >= 0xFE;
      const int expected =
          leadTooHigh || leadAtEdgeWithHighSecond || secondTooHigh ? ErrInvalidArgument : 0;
      Text result;
      EXPECT_EQ(ErrorNumberOf([&] { result = ConvertShiftKsToKs(pair); }), expected);
      if (expected == 0) {
        EXPECT_EQ(result.size(), 2u);
      }
    }
  }
}

// The result, or the error number when the conversion fails.
template <typename Convert>
std::pair<Text, int> Outcome(Convert convert, const Text& text) {
  // Stays empty when the conversion fails, so two failures are equal when their numbers are.
  Text result;
  const int error = ErrorNumberOf([&] { result = convert(text); });
  return {result, error};
}

TEST(KsToShiftKs, AgreesWithByteByByteConversionOnRandomRuns) {
  // Every third seed allows up to 12000 bytes, room for long runs; the others stop at 100, so that
  // the end of the text plays a larger part.
  for (unsigned seed = 1; seed <= 600; ++seed) {
    std::mt19937 random(seed);
    // Whole KS pairs among ASCII and the high bytes that start no pair; for odd seeds also
    // single KS bytes, each of which pairs with whatever follows it.
    const std::size_t maxLength = seed % 3 == 0 ? 12000 : 100;
    const Text ks =
        seed % 2 == 0
            ? RandomRuns(random, maxLength,
                         {{0xA1, 0xFE, 2}, {0x00, 0x7F}, {' ', ' '}, {0x80, 0xA0}, {0xFF, 0xFF}})
            : RandomRuns(random, maxLength,
                         {{0xA1, 0xFE, 2}, {0x00, 0x7F}, {0x80, 0xA0}, {0xFF, 0xFF},
                          {0xA1, 0xFE}});
    ASSERT_EQ(Outcome(ConvertKsToShiftKs, ks), Outcome(reference::ConvertKsToShiftKs, ks))
        << "seed " << seed;
  }
}

TEST(ShiftKsToKs, AgreesWithByteByByteConversionOnRandomRuns) {
  for (unsigned seed = 1; seed <= 600; ++seed) {
    std::mt19937 random(seed);
    // Shift-KS forms of KS pairs among ASCII; now and then a pair beyond KS or a lone high byte.
    const Text shiftKs = ConvertKsToShiftKs(RandomRuns(
        random, seed % 3 == 0 ? 12000 : 100, {{0xA1, 0xFE, 2}, {0xA1, 0xFE, 2}, {0x00, 0x7F}}));
    Text text = shiftKs;
    // The added byte can shift the pairing of what follows it. The test for empty text keeps the
    // remainder below from dividing by zero.
    if (seed % 2 == 0 && !text.empty()) {
      text.insert(random() % text.size(), 1, static_cast<char>(0x80 + random() % 0x80));
    }
    ASSERT_EQ(Outcome(ConvertShiftKsToKs, text), Outcome(reference::ConvertShiftKsToKs, text))
        << "seed " << seed;
  }
}

}  // namespace
}  // namespace tavelnor
