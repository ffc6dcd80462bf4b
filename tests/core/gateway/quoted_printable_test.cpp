/*
 * Checks a decoder that returns either the whole decoded text or nullopt for a text it refuses.
 * The first test looks only at whether a text is accepted, the second at what accepted texts
 * become, and the third moves escapes across block boundaries. An '=' with two characters after it
 * must form an upper-case hex pair or a soft line break; with fewer left it stays as it is.
 */
#include "core/gateway/quoted_printable.h"

#include <gtest/gtest.h>

#include "core/text/growing_text.h"

namespace tavelnor {
namespace {

struct CheckCase {
  const char* name;
  Text text;
  bool accepted;
};

// A double-byte character also refuses the text: 88 9F is one, but 88 as the last byte counts as a
// single byte. B0 A1 passes, because B0 is no lead byte here.
TEST(DecodeQuotedPrintable, AcceptsOnlyUpperHexPairsAndSoftLineBreaks) {
  const CheckCase cases[] = {
      {"Empty", "", true},
      {"NoEquals", "plain text\r\n", true},
      {"HexPairs", "=41=42", true},
      {"EncodedEquals", "=3D", true},
      {"LowerCaseHex", "=3d", false},
      {"SoftLineBreak", "abc=\r\ndef", true},
      {"EqualsLfWithoutCr", "=\nx", false},
      {"EqualsSpace", "= x", false},
      {"EqualsAtEnd", "abc=", true},
      {"EqualsOneCharacterBeforeEnd", "abc=4", true},
      {"EqualsFollowedByEquals", "==41", false},
      {"SoftBreakThenEqualsAtEnd", "=\r\n=", true},
      {"ValidThenInvalid", "=41=G0", false},
      {"DoubleByteCharacter", "=41\x88\x9F", false},
      {"LeadByteAtEndIsOneByte", "=41\x88", true},
      {"SingleHighBytesThatAreNotLeads", "\xA0\xDF\xFD\xFF\x80=41", true},
      {"KsPairReadAsOneByteCharacters", "\xB0\xA1", true},
      {"DoubleByteCharacterPastALongAsciiRun", Text(40, 'a') + "\x88\x9F" + Text(40, 'a'), false},
      {"InvalidEqualsPastALongAsciiRun", Text(40, 'a') + "=4g" + Text(40, 'a'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeQuotedPrintable(c.text).has_value(), c.accepted);
  }
}

struct DecodeCase {
  const char* name;
  Text text;
  Text decoded;
};

TEST(DecodeQuotedPrintable, DecodesPairsAndRemovesSoftLineBreaks) {
  // HighBytesAndZero states its length, 4, because a literal read as a C string would end at the
  // zero byte.
  const DecodeCase cases[] = {
      {"Empty", "", ""},
      {"HexPairs", "=41=42", "AB"},
      {"EncodedEquals", "=3D", "="},
      {"SoftLineBreak", "abc=\r\ndef", "abcdef"},
      {"HardLineBreakKept", "abc\r\ndef", "abc\r\ndef"},
      {"EqualsAtEndKept", "abc=", "abc="},
      {"EqualsWithOneCharacterKept", "abc=4", "abc=4"},
      {"SoftBreakThenEqualsAtEnd", "=\r\n=", "="},
      {"HighBytesAndZero", "=B0=A1=00=FF", Text("\xB0\xA1\x00\xFF", 4)},
      {"DecodedByteNotDecodedAgain", "=3D41", "=41"},
      {"NoEquals", "plain", "plain"},
      {"PairsBetweenLongRuns", Text(20, 'a') + "=41" + Text(33, 'b') + "=\r\n" + Text(17, 'c'),
       Text(20, 'a') + "A" + Text(33, 'b') + Text(17, 'c')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Wrapping the expected text in an optional tells an accepted empty text from a refusal.
    EXPECT_EQ(DecodeQuotedPrintable(TextView(c.text)), std::optional<Text>(c.decoded));
    EXPECT_EQ(DecodeQuotedPrintable(Text(c.text)), std::optional<Text>(c.decoded))
        << "in the text's own bytes";
  }
}

// Escapes and soft line breaks at every place of the blocks that the text is looked at in (64
// bytes) and of those of the new text, and a refusal far into the text, each way this machine
// decodes.
TEST(DecodeQuotedPrintable, EscapesAcrossBlocks) {
  for (const QuotedPrintablePath path : QuotedPrintablePaths()) {
    SCOPED_TRACE(static_cast<int>(path));
    for (const std::size_t block : {std::size_t{64}, GrowingTextBlock}) {
      // At block - 4 the '=' of =A1 is the last source byte of a block and its digits open the
      // next; at block - 2 it is =B0 that is cut, before its last digit.
      for (std::size_t before = block - 4; before <= block + 1; ++before) {
        SCOPED_TRACE(before);
        const Text tail = "=B0=A1 =3D=\r\n=C7=D1" + Text(100, 'x');
        const Text text = Text(before, 'a') + tail;
        const Text decoded = Text(before, 'a') + "\xB0\xA1 =\xC7\xD1" + Text(100, 'x');
        EXPECT_EQ(DecodeQuotedPrintable(path, TextView(text)), std::optional<Text>(decoded));
        EXPECT_EQ(DecodeQuotedPrintable(path, Text(text)), std::optional<Text>(decoded));
        // Everything before =4g is valid, yet no part of it may be returned.
        EXPECT_EQ(DecodeQuotedPrintable(path, TextView(text + "=4g" + tail)), std::nullopt);
        EXPECT_EQ(DecodeQuotedPrintable(path, TextView(text + "\x88\x9F" + tail)), std::nullopt);
      }
    }
  }
}

}  // namespace
}  // namespace tavelnor
