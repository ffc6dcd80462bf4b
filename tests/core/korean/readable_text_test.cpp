/*
 * Runs byte strings through ReadableText under several readings and compares the UTF-8 that comes
 * out, then checks EndsInsideIsoSection. The reading decides the outcome as much as the bytes do,
 * so a row pairs the two. The second function tells whether ISO-2022-KR text stops after a shift
 * out (0E) with no shift in (0F); a piece that goes on from such a point is what the
 * shiftedAtStart reading covers.
 */
#include "core/korean/readable_text.h"

#include <gtest/gtest.h>

namespace tavelnor {
namespace {

struct ReadingCase {
  const char* name;
  Text bytes;
  TextReading reading;
  Text utf8;
};

constexpr TextReading Ks{.charset = FontCharset::Ks};
constexpr TextReading ShiftKs{.charset = FontCharset::ShiftKs};
constexpr TextReading Japanese{.charset = FontCharset::Japanese};
constexpr TextReading Iso{.charset = FontCharset::Japanese, .iso2022Kr = true};
constexpr TextReading KsForAFile{.charset = FontCharset::Ks, .lineEnds = ReadLineEnds::AsHeld};
constexpr TextReading IsoForAFile{
    .charset = FontCharset::Japanese, .iso2022Kr = true, .lineEnds = ReadLineEnds::AsHeld};
constexpr TextReading IsoShifted{
    .charset = FontCharset::Japanese, .iso2022Kr = true, .shiftedAtStart = true};

TEST(ReadableText, GivesTheTextTheBytesMean) {
  // 88 9F gives 가 as Shift-KS but 亜 as Japanese. ISO pairs are KS codes without their high bits,
  // so 30 21 means B0 A1. The designator disappears together with its line end, even where other
  // line ends are kept. "\x0F" "A" is split because the hex escape would otherwise take the A as a
  // digit.
  const ReadingCase cases[] = {
      {"KsHangul", "\xB0\xA1 \xC7\xD1", Ks, "가 한"},
      {"ShiftKsHangul", "\x88\x9F \x94\x70", ShiftKs, "가 한"},
      {"ShiftKsShownInAJapaneseFontReadsAsJapanese", "\x88\x9F", Japanese, "亜"},
      {"LineEndsBecomeLf", "a\r\nb\nc\rd", Ks, "a\nb\nc\rd"},
      {"LineEndsKeptForAFile", "a\r\nb\nc\rd", KsForAFile, "a\r\nb\nc\rd"},
      {"IsoLineEndsKeptForAFile", "\x1B$)C\r\n\x0E\x30\x21\x0F\r\nA\nB", IsoForAFile, "가\r\nA\nB"},
      {"ControlBytesStayThemselves", "\x1B\x01\t", Ks, "\x1B\x01\t"},
      {"UnmappedUnitsBecomeReplacementCharacters", "\xC9\xA1\x80", Ks, "\uFFFD\uFFFD"},
      {"IsoDocument", "\x1B$)C\r\n\x0E\x30\x21\x0F \x0E\x47\x51\x0F\r\nA", Iso, "가 한\nA"},
      {"IsoWrittenBefore", "\x1B$)C\r\n\x0E\x30\x21 \x47\x51\x0F\r\n", Iso, "가 한\n"},
      {"IsoPieceStartingInsideASection", "\x47\x51\x0F" "A", IsoShifted, "한A"},
      {"IsoPieceOfShiftsOnly", "\x0E\x0F", Iso, ""},
      {"IsoLaterDesignatorGivesNothing", "A\x1B$)C\r\nB\x1B$)C", Iso, "AB"},
      {"IsoUnmappedPair", "\x0E\x49\x21\x0F", Iso, "\uFFFD"},
      {"Empty", "", Ks, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadableText(c.bytes, c.reading), c.utf8);
  }
}

TEST(EndsInsideIsoSection, FollowsTheDecodersShifts) {
  // Shifts set a state and are not counted: a second 0F after 0E 0F changes nothing, and an early
  // 0F does not cancel the 0E after it.
  const struct {
    const char* name;
    Text iso;
    bool inside;
  } cases[] = {
      {"Empty", "", false},
      {"AfterShiftOut", "\x1B$)C\r\n\x0E\x30", true},
      {"AfterShiftIn", "\x0E\x30\x21\x0F ", false},
      {"ShiftOutInsideASection", "\x0E\x0E", true},
      {"ShiftInOutsideASection", "\x0E\x0F\x0F", false},
      {"ShiftInBeforeAnyShiftOut", "\x0F\x0E", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EndsInsideIsoSection(c.iso), c.inside);
  }
}

}  // namespace
}  // namespace tavelnor
