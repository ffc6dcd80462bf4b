/*
 * Converts one text, tabulated in each of three document codes, between every ordered pair of
 * codes, a code with itself included. The streaming form and the check are then held to the whole
 * conversion, which sets both the expected text and the expected error number.
 */
#include "core/korean/code_change.h"

#include <gtest/gtest.h>

#include "core/messages/error_kinds.h"
#include "tests/support/error_number_of.h"

namespace tavelnor {
namespace {

// One text, 가 한 CR LF A, in each of the three codes.
const PerDocumentCode<Text> kSameTextInEachCode = {
    "\x88\x9F \x94\x70\r\nA",
    "\xB0\xA1 \xC7\xD1\r\nA",
    "\x1B$)C\r\n\x0E\x30\x21\x0F \x0E\x47\x51\x0F\r\nA",
};

TEST(CodeChange, ConvertsBetweenEveryPairOfCodes) {
  for (const DocumentCode from : AllDocumentCodes) {
    for (const DocumentCode to : AllDocumentCodes) {
      SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(from) << " to "
                                      << static_cast<int>(to));
      EXPECT_EQ(ConvertBetweenCodes(kSameTextInEachCode[from], from, to),
                kSameTextInEachCode[to]);
    }
  }
}

// The streaming form, from a view, gives in pieces what the whole conversion gives: the same
// text, or the same failure; the check fails as they do.
TEST(CodeChange, InPiecesGivesWhatTheWholeGives) {
  for (const DocumentCode from : AllDocumentCodes) {
    for (const DocumentCode to : AllDocumentCodes) {
      // The second text is good ShiftKs up to 88 9F and then fails at F1 40. From the other codes
      // the same bytes are only asked to fare alike in all three forms.
      for (const Text& text : {kSameTextInEachCode[from], Text("\x88\x9F\xF1\x40")}) {
        SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(from) << " to "
                                        << static_cast<int>(to));
        Text whole;
        const int wholeError = ErrorNumberOf([&] { whole = ConvertBetweenCodes(text, from, to); });
        Text joined;
        const int piecesError = ErrorNumberOf([&] {
          ConvertBetweenCodes(TextView(text), from, to,
                              [&](TextView piece) { joined.append(piece); });
        });
        EXPECT_EQ(piecesError, wholeError);
        EXPECT_EQ(ErrorNumberOf([&] { CheckConversionBetweenCodes(text, from, to); }),
                  wholeError);
        // Pieces handed out before a failure may already be in joined, so the texts are compared
        // only on success.
        if (wholeError == 0) {
          EXPECT_EQ(joined, whole);
        }
      }
    }
  }
}

// F1 40 fails from ShiftKs to Ks, yet between equal codes it comes back unchanged.
TEST(CodeChange, SameCodeCopiesEvenBytesThatWouldNotConvert) {
  EXPECT_EQ(ConvertBetweenCodes("\xF1\x40", DocumentCode::ShiftKs, DocumentCode::ShiftKs),
            "\xF1\x40");
}

// Only the first designator and its CR LF go; the second is passed on as ordinary seven-bit text.
TEST(CodeChange, IsoWithoutShiftsLosesOnlyItsFirstDesignatorLine) {
  EXPECT_EQ(ConvertBetweenCodes("\x1B$)C\r\nabc\x1B$)C\r\n", DocumentCode::Iso2022Kr,
                                DocumentCode::ShiftKs),
            "abc\x1B$)C\r\n");
}

TEST(CodeChange, ShiftJisLeadF1FromShiftKsFailsWithInvalidArgument) {
  for (const DocumentCode to : {DocumentCode::Ks, DocumentCode::Iso2022Kr}) {
    SCOPED_TRACE(static_cast<int>(to));
    EXPECT_EQ(ErrorNumberOf(
                  [&] { ConvertBetweenCodes("\x88\x9F\xF1\x40", DocumentCode::ShiftKs, to); }),
              ErrInvalidArgument);
  }
}

}  // namespace
}  // namespace tavelnor
