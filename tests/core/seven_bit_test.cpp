/*
 * Checks the restoring of double-byte text whose high bits were lost. The prompt's answer decides
 * which bytes may start a run; from there bytes get 0x80 added until a blank, control character or
 * DEL ends the run. One question is expected per call, even for empty or rejected text.
 */
#include "core/seven_bit.h"

#include <gtest/gtest.h>

#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

struct SevenBitCase {
  const char* name;
  Text text;
  bool assumeHangulOnly;
  Text restored;
};

TEST(RestoreSevenBit, ShiftsRunsIntoDoubleByteCharacters) {
  // Only a run's start is tested against the answer: 0x7E may not start one, yet as a second byte
  // it becomes 0xFE. A refused byte stays and the next is tried, so 2D 41 42 gives 2D C1 C2. A run
  // of odd length gets its last byte back unshifted: 30 21 30 gives B0 A1 30.
  const SevenBitCase cases[] = {
      {"SyllableYes", "\x30\x21\r\n", true, "\xB0\xA1\r\n"},
      {"SyllableNo", "\x30\x21\r\n", false, "\xB0\xA1\r\n"},
      {"OddRunLastByteBackYes", "\x30\x21\x30 ", true, "\xB0\xA1\x30 "},
      {"OddRunLastByteBackNo", "\x30\x21\x30 ", false, "\xB0\xA1\x30 "},
      {"HyphenCannotStartNo", "\x2D\x41\x42", false, "\x2D\xC1\xC2"},
      {"SmallLetterCannotStartYes", "a\x30\x21", true, "a\xB0\xA1"},
      {"NonHangulRowStartsNo", "ab", false, "\xE1\xE2"},
      {"NonHangulRowCannotStartYes", "ab", true, "ab"},
      {"SecondByteShiftedWhateverItIs", "\x30\x7E", true, "\xB0\xFE"},
      {"EveryNoRowRefused", "-./I~", false, "-./I~"},
      {"OddRunAtEndBack", "\x30\x21\x30", true, "\xB0\xA1\x30"},
      {"EvenRunAtEndKept", "\x30\x21\x30\x21", true, "\xB0\xA1\xB0\xA1"},
      {"BreaksNeverChanged", Text(" \t\r\n\x7F\x00", 6), false, Text(" \t\r\n\x7F\x00", 6)},
      {"BreakEndsRun", "\x30\t\x21\x30", false, "\x30\t\xA1\xB0"},
      {"DelEndsRun", "\x30\x21\x30\x7F\x30\x21", true, "\xB0\xA1\x30\x7F\xB0\xA1"},
      {"Empty", "", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingConversionPrompts prompts(c.assumeHangulOnly);
    EXPECT_EQ(RestoreSevenBit(c.text, prompts), c.restored);
    EXPECT_EQ(prompts.questions, 1);
  }
}

TEST(RestoreSevenBit, EightBitByteAnywhereRejectsAfterTheQuestion) {
  // The eight-bit byte stands first, after complete pairs, or after a line break; in each case the
  // whole result is empty, with no restored part kept.
  const Text texts[] = {"\x80", "\x30\x21\x30\x21\xFF", "abc\r\n\xB0\xA1"};
  for (const Text& text : texts) {
    SCOPED_TRACE(text);
    RecordingConversionPrompts prompts;
    EXPECT_EQ(RestoreSevenBit(text, prompts), "");
    EXPECT_EQ(prompts.questions, 1);
  }
}

TEST(RestoreSevenBit, AsksOnEveryCall) {
  RecordingConversionPrompts prompts;
  RestoreSevenBit("\x30\x21", prompts);
  RestoreSevenBit("\x30\x21", prompts);
  EXPECT_EQ(prompts.questions, 2);
}

}  // namespace
}  // namespace tavelnor
