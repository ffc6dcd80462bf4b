/*
 * Checks the recognizer and the decoder of quoted-printable text, which treat an unfinished = at
 * the end alike: the first accepts it and the second keeps it.
 */
#include "core/quoted_printable.h"

#include <gtest/gtest.h>

namespace tavelnor {
namespace {

struct CheckCase {
  const char* name;
  Text text;
  bool accepted;
};

TEST(IsQuotedPrintable, AcceptsOnlyUpperHexPairsAndSoftLineBreaks) {
  // An = needs two upper-case hex digits or CR LF after it, unless fewer than two characters are
  // left. A double-byte character such as 88 9F rules the text out, but B0 is no lead byte, so B0
  // A1 counts as two single bytes and passes.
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsQuotedPrintable(c.text), c.accepted);
  }
}

struct DecodeCase {
  const char* name;
  Text text;
  Text decoded;
};

TEST(DecodeQuotedPrintable, DecodesPairsAndRemovesSoftLineBreaks) {
  // The text is decoded in one pass, so =3D41 gives =41 and not A. The row with a zero byte states
  // its length, because a plain literal would end at the zero.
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeQuotedPrintable(c.text), c.decoded);
  }
}

}  // namespace
}  // namespace tavelnor
