/*
 * Checks the step that turns seven-bit text back into double-byte characters by setting the eighth
 * bit of byte pairs, 30 21 becoming B0 A1. Each call puts a question to the prompts, and the
 * answer decides which bytes may start a pair. The prompts used here give a fixed answer and count
 * the questions, so both the text and the asking can be checked. Short cases have results written
 * by hand; longer texts are compared with a reference function.
 */
#include "core/gateway/seven_bit.h"

#include <gtest/gtest.h>

#include "core/text/growing_text.h"
#include "tests/reference/gateway_bytes_reference.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

struct SevenBitCase {
  const char* name;
  Text text;
  bool assumeHangulOnly;
  Text restored;
};

// With Yes (`assumeHangulOnly` true) "ab" stays, with No it gives E1 E2. A byte that cannot start
// a pair is passed over and the next one tried: 2D 41 42 gives 2D C1 C2. The second byte needs no
// such test, so 30 7E gives B0 FE. A run of odd length keeps its last byte unshifted: 30 21 30
// gives B0 A1 30.
TEST(RestoreSevenBit, ShiftsRunsIntoDoubleByteCharacters) {
  const SevenBitCase cases[] = {
      {.name = "SyllableYes",
       .text = "\x30\x21\r\n",
       .assumeHangulOnly = true,
       .restored = "\xB0\xA1\r\n"},
      {.name = "SyllableNo",
       .text = "\x30\x21\r\n",
       .assumeHangulOnly = false,
       .restored = "\xB0\xA1\r\n"},
      {.name = "OddRunLastByteBackYes",
       .text = "\x30\x21\x30 ",
       .assumeHangulOnly = true,
       .restored = "\xB0\xA1\x30 "},
      {.name = "OddRunLastByteBackNo",
       .text = "\x30\x21\x30 ",
       .assumeHangulOnly = false,
       .restored = "\xB0\xA1\x30 "},
      {.name = "HyphenCannotStartNo",
       .text = "\x2D\x41\x42",
       .assumeHangulOnly = false,
       .restored = "\x2D\xC1\xC2"},
      {.name = "SmallLetterCannotStartYes",
       .text = "a\x30\x21",
       .assumeHangulOnly = true,
       .restored = "a\xB0\xA1"},
      {.name = "NonHangulRowStartsNo",
       .text = "ab",
       .assumeHangulOnly = false,
       .restored = "\xE1\xE2"},
      {.name = "NonHangulRowCannotStartYes",
       .text = "ab",
       .assumeHangulOnly = true,
       .restored = "ab"},
      {.name = "SecondByteShiftedWhateverItIs",
       .text = "\x30\x7E",
       .assumeHangulOnly = true,
       .restored = "\xB0\xFE"},
      {.name = "EveryNoRowRefused",
       .text = "-./I~",
       .assumeHangulOnly = false,
       .restored = "-./I~"},
      {.name = "OddRunAtEndBack",
       .text = "\x30\x21\x30",
       .assumeHangulOnly = true,
       .restored = "\xB0\xA1\x30"},
      {.name = "EvenRunAtEndKept",
       .text = "\x30\x21\x30\x21",
       .assumeHangulOnly = true,
       .restored = "\xB0\xA1\xB0\xA1"},
      {.name = "BreaksNeverChanged",
       .text = Text(" \t\r\n\x7F\x00", 6),
       .assumeHangulOnly = false,
       .restored = Text(" \t\r\n\x7F\x00", 6)},
      {.name = "BreakEndsRun",
       .text = "\x30\t\x21\x30",
       .assumeHangulOnly = false,
       .restored = "\x30\t\xA1\xB0"},
      {.name = "DelEndsRun",
       .text = "\x30\x21\x30\x7F\x30\x21",
       .assumeHangulOnly = true,
       .restored = "\xB0\xA1\x30\x7F\xB0\xA1"},
      {.name = "Empty", .text = "", .assumeHangulOnly = true, .restored = ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingConversionPrompts prompts(c.assumeHangulOnly);
    EXPECT_EQ(RestoreSevenBit(TextView(c.text), prompts), c.restored);
    // Must come before the next call, which asks again through the same prompts. The empty text
    // asks too.
    EXPECT_EQ(prompts.questions, 1);
    EXPECT_EQ(RestoreSevenBit(Text(c.text), prompts), c.restored) << "in the text's own bytes";
  }
}

// Runs across the blocks the text is looked at in (64 bytes) and those of the new text, and an
// eighth bit far into the text.
TEST(RestoreSevenBit, RunsAcrossBlocks) {
  for (const std::size_t block : {std::size_t{64}, GrowingTextBlock}) {
    for (std::size_t before = block - 3; before <= block + 1; ++before) {
      SCOPED_TRACE(before);
      // With 3 bytes left in the block, the boundary cuts the second 30 21. With No the hyphen is
      // passed over, and 'A' with the 70 '0's makes an odd run of 71 bytes, longer than a 64-byte
      // block, whose last byte stays.
      const Text text = Text(before, ' ') + "\x30\x21\x30\x21\x30 -A" + Text(70, '0');
      for (const bool assumeHangulOnly : {true, false}) {
        RecordingConversionPrompts prompts(assumeHangulOnly);
        const Text restored = reference::RestoreSevenBit(text, assumeHangulOnly);
        EXPECT_EQ(RestoreSevenBit(TextView(text), prompts), restored);
        EXPECT_EQ(RestoreSevenBit(Text(text), prompts), restored);
        // One byte with the eighth bit set, even the very last, empties the whole result.
        EXPECT_EQ(RestoreSevenBit(text + "\xB0", prompts), "");
      }
    }
  }
}

TEST(RestoreSevenBit, EightBitByteAnywhereRejectsAfterTheQuestion) {
  const Text texts[] = {"\x80", "\x30\x21\x30\x21\xFF", "abc\r\n\xB0\xA1"};
  for (const Text& text : texts) {
    SCOPED_TRACE(text);
    RecordingConversionPrompts prompts;
    EXPECT_EQ(RestoreSevenBit(text, prompts), "");
    EXPECT_EQ(prompts.questions, 1);
  }
}

// Both calls share one prompts object, so a count of 2 shows that no answer is carried over to the
// next call.
TEST(RestoreSevenBit, AsksOnEveryCall) {
  RecordingConversionPrompts prompts;
  RestoreSevenBit(TextView("\x30\x21"), prompts);
  RestoreSevenBit(Text("\x30\x21"), prompts);
  EXPECT_EQ(prompts.questions, 2);
}

}  // namespace
}  // namespace tavelnor
