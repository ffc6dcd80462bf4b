/*
 * Checks which kind DetectKoreanCode gives for plain, KS and Shift-KS bytes, and for bytes that
 * could be either.
 */
#include "core/korean_code_detection.h"

#include <gtest/gtest.h>

namespace tavelnor {
namespace {

struct DetectionCase {
  const char* name;
  Text text;
  std::string_view kind;
};

TEST(DetectKoreanCode, KindOfText) {
  // A lead byte takes the next byte with it, so 81 B0 is one pair although B0 lies in the KS
  // range. Outside a pair, one such byte is enough for KS, as in 88 9F B0 A1. A lead at the very
  // end is judged alone: E0 gives KS, 88 nothing.
  const DetectionCase cases[] = {
      {"Empty", "", KindNone},
      {"AsciiOnly", "ABC", KindNone},
      {"AsciiWithLineBreak", "Hello\r\n", KindNone},
      {"KsHangulSyllable", "\xB0\xA1", KindKs},
      {"KsSymbol", "\xA1\xA1", KindKs},
      {"ShiftKsPairSecondByteNotTested", "\x88\xA2", KindKw},
      {"KsHanjaOfUpperRowsReadAsPairs", "\xE0\xA1\xF0\xB0", KindKw},
      {"ShiftKsWithOneKsByteIsKs", "\x88\x9F\xB0\xA1", KindKs},
      {"KsByteAfterAsciiAndPair", "\x88\x9F" "A\xFD", KindKs},
      {"KsRangeAsSecondByteIsPartOfPair", "\x81\xB0", KindKw},
      {"OnlyBytes80A0FF", "\x80\xA0\xFF", KindNone},
      {"LeadAtEndInKsRangeIsKs", "A\xE0", KindKs},
      {"LeadAtEndBelowKsRangeIsNothing", "A\x88", KindNone},
      {"ByteFEIsKs", "\xFE", KindKs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectKoreanCode(c.text), c.kind);
  }
}

}  // namespace
}  // namespace tavelnor
