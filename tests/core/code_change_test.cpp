/*
 * Checks the conversion of whole texts between the three document codes: one text held in each
 * code must turn into its other forms, and edge cases cover equal codes, ISO text without shifts,
 * and a byte pair that has no counterpart.
 */
#include "core/code_change.h"

#include <gtest/gtest.h>

#include "core/error_kinds.h"
#include "tests/support/error_number_of.h"

namespace tavelnor {
namespace {

// One text, 가 한 CR LF A, in each of the three codes, indexed like DocumentCode.
const Text kSameTextInEachCode[] = {
    "\x88\x9F \x94\x70\r\nA",
    "\xB0\xA1 \xC7\xD1\r\nA",
    "\x1B$)C\r\n\x0E\x30\x21\x0F \x0E\x47\x51\x0F\r\nA",
};

TEST(CodeChange, ConvertsBetweenEveryPairOfCodes) {
  // The codes also index the table, so the loops cover nine pairs, those of a code with itself
  // included.
  for (int from = CodeShiftKs; from <= CodeIso2022Kr; ++from) {
    for (int to = CodeShiftKs; to <= CodeIso2022Kr; ++to) {
      SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
      EXPECT_EQ(ConvertBetweenCodes(kSameTextInEachCode[from], static_cast<DocumentCode>(from),
                                    static_cast<DocumentCode>(to)),
                kSameTextInEachCode[to]);
    }
  }
}

TEST(CodeChange, SameCodeCopiesEvenBytesThatWouldNotConvert) {
  // The same pair fails in the last test, where the codes differ.
  EXPECT_EQ(ConvertBetweenCodes("\xF1\x40", CodeShiftKs, CodeShiftKs), "\xF1\x40");
}

TEST(CodeChange, IsoWithoutShiftsLosesOnlyItsFirstDesignatorLine) {
  // The designator after "abc" is the same four bytes, yet stays as text.
  EXPECT_EQ(ConvertBetweenCodes("\x1B$)C\r\nabc\x1B$)C\r\n", CodeIso2022Kr, CodeShiftKs),
            "abc\x1B$)C\r\n");
}

TEST(CodeChange, ShiftJisLeadF1FromShiftKsFailsWithInvalidArgument) {
  // A valid character comes first, so the failure must also come through partway into a text.
  for (const DocumentCode to : {CodeKs, CodeIso2022Kr}) {
    SCOPED_TRACE(to);
    EXPECT_EQ(ErrorNumberOf([&] { ConvertBetweenCodes("\x88\x9F\xF1\x40", CodeShiftKs, to); }),
              ErrInvalidArgument);
  }
}

}  // namespace
}  // namespace tavelnor
