/*
 * Checks the Base64 and quoted-printable body decoders on two counts: the bytes they give and
 * whether they call the body broken. Hand-written cases go through one helper, which holds the
 * decoder and a reference decoder to the same literal answer. Random bodies have no literal
 * answer, so there the two decoders are compared with each other.
 */
#include "core/gateway/transfer_decoding.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/core/random_runs.h"
#include "tests/reference/transfer_decoding_reference.h"

namespace tavelnor {
namespace {

struct BodyCase {
  const char* name;
  Text encoded;
  Text decoded;
  bool broken;
};

// Running the reference on the same case tests it against the literal too, so that the random test
// below can take its answers as the measure.
void ExpectDecodes(DecodedBody (*decode)(TextView), DecodedBody (*reference)(TextView),
                   const BodyCase& c) {
  SCOPED_TRACE(c.name);
  const DecodedBody body = decode(c.encoded);
  EXPECT_EQ(body.bytes, c.decoded);
  EXPECT_EQ(body.broken, c.broken);
  const DecodedBody expected = reference(c.encoded);
  EXPECT_EQ(expected.bytes, c.decoded);
  EXPECT_EQ(expected.broken, c.broken);
}

TEST(DecodeBase64Body, DecodesLinesAndSaysWhatBreaksTheRules) {
  // Short padding passes, a missing end does not: "QQ=" gives A unbroken, while "QUJDQUI" gives
  // ABCAB broken, as no "=" closes its last three characters. A single character left over, as in
  // "QUJDQ", holds six bits and gives no byte.
  const BodyCase cases[] = {
      {"Empty", "", "", false},
      {"WholeGroups", "sMfHz8Dn", "\xB0\xC7\xC7\xCF\xC0\xE7", false},
      {"LinesOfCrLfAndLf", "sMfH\r\nz8Dn\n", "\xB0\xC7\xC7\xCF\xC0\xE7", false},
      {"SpacesAnywhere", " s M\tf H ", "\xB0\xC7\xC7", false},
      {"OnePadding", "QUI=", "AB", false},
      {"TwoPaddings", "QQ==\n", "A", false},
      {"OnePaddingOfTwo", "QQ=", "A", false},
      {"PaddingThenMoreData", "QQ==QUJD", "AABC", true},
      {"StrayPadding", "=QUJD", "ABC", true},
      {"ByteOutsideTheAlphabet", "QU*JD", "ABC", true},
      {"CutAfterThree", "QUJDQUI", "ABCAB", true},
      {"CutAfterOne", "QUJDQ", "ABC", true},
      {"GroupAcrossALineBreak", "QU\nJD", "ABC", false},
  };
  for (const BodyCase& c : cases) {
    ExpectDecodes(DecodeBase64Body, reference::DecodeBase64Body, c);
  }
}

TEST(DecodeQuotedPrintableBody, DecodesEscapesAndSoftBreaksAndKeepsStrayEquals) {
  // A stray "=" stays in the text and marks it broken, and reading goes on right behind it: in
  // "==41" the first is kept and the second starts an escape, which gives "=A". Lower-case hex is
  // accepted here without a mark.
  const BodyCase cases[] = {
      {"Empty", "", "", false},
      {"Plain", "plain text\n", "plain text\n", false},
      {"KoreanEscapes", "=B0=A1=c7=d1", "\xB0\xA1\xC7\xD1", false},
      {"SoftBreakCrLf", "ab=\r\ncd", "abcd", false},
      {"SoftBreakLf", "ab=\ncd", "abcd", false},
      {"SoftBreakAfterSpaces", "ab= \t\ncd", "abcd", false},
      {"EqualsAtTheEnd", "ab=", "ab", false},
      {"TrailingSpacesKept", "ab  \ncd", "ab  \ncd", false},
      {"EqualsNotHex", "x=G1y", "x=G1y", true},
      {"EqualsThenSpaceThenText", "a= b", "a= b", true},
      {"HalfAnEscapeAtTheEnd", "x=4", "x=4", true},
      {"EqualsBeforeEscape", "==41", "=A", true},
      {"EightBitBytesAsTheyCame", "\xB0\xA1=41", "\xB0\xA1" "A", false},
  };
  for (const BodyCase& c : cases) {
    ExpectDecodes(DecodeQuotedPrintableBody, reference::DecodeQuotedPrintableBody, c);
  }
}

// Runs of the alphabet, white space, "=", escapes and stray bytes, which end anywhere inside
// the groups the fast loops take.
TEST(TransferDecoding, RandomBodiesDecodeAsTheRulesRead) {
  // The fixed seed starts the generator in the same state on each run, so that a failing round can
  // be met again.
  std::mt19937 random(20240521);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const Text base64 = RandomRuns(random, 3000, {{'A', 'Z'}, {'a', 'z'}, {'0', '9'}, {'+', '/'},
                                                  {'\n', '\n'}, {'\r', '\r'}, {'=', '='},
                                                  {'A', 'Z'}, {0, 255}});
    const DecodedBody fast = DecodeBase64Body(base64);
    const DecodedBody plain = reference::DecodeBase64Body(base64);
    EXPECT_EQ(fast.bytes, plain.bytes);
    EXPECT_EQ(fast.broken, plain.broken);
    const Text qp = RandomRuns(random, 3000, {{'=', '='}, {'0', '9'}, {'A', 'F'}, {'a', 'f'},
                                              {' ', ' '}, {'\r', '\n'}, {'g', 'z'}, {0x80, 0xFF}});
    const DecodedBody fastQp = DecodeQuotedPrintableBody(qp);
    const DecodedBody plainQp = reference::DecodeQuotedPrintableBody(qp);
    EXPECT_EQ(fastQp.bytes, plainQp.bytes);
    EXPECT_EQ(fastQp.broken, plainQp.broken);
  }
}

}  // namespace
}  // namespace tavelnor
