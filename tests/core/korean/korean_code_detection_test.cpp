#include "core/korean/korean_code_detection.h"

#include <gtest/gtest.h>

#include <random>

#include "core/korean/ks_to_shift_ks.h"
#include "core/text/parallel_ranges.h"
#include "tests/core/random_runs.h"
#include "tests/reference/korean_code_detection_reference.h"

namespace tavelnor {
namespace {

struct DetectionCase {
  const char* name;
  Text text;
  KoreanCode kind;
};

TEST(DetectKoreanCode, KindOfText) {
  const DetectionCase cases[] = {
      {"Empty", "", KoreanCode::None},
      {"AsciiOnly", "ABC", KoreanCode::None},
      {"AsciiWithLineBreak", "Hello\r\n", KoreanCode::None},
      {"KsHangulSyllable", "\xB0\xA1", KoreanCode::Ks},
      {"KsSymbol", "\xA1\xA1", KoreanCode::Ks},
      {"ShiftKsPairSecondByteNotTested", "\x88\xA2", KoreanCode::ShiftKs},
      {"KsHanjaOfUpperRowsReadAsPairs", "\xE0\xA1\xF0\xB0", KoreanCode::ShiftKs},
      {"ShiftKsWithOneKsByteIsKs", "\x88\x9F\xB0\xA1", KoreanCode::Ks},
      {"KsByteAfterAsciiAndPair", "\x88\x9F" "A\xFD", KoreanCode::Ks},
      {"KsRangeAsSecondByteIsPartOfPair", "\x81\xB0", KoreanCode::ShiftKs},
      {"OnlyBytes80A0FF", "\x80\xA0\xFF", KoreanCode::None},
      {"LeadAtEndInKsRangeIsKs", "A\xE0", KoreanCode::Ks},
      {"LeadAtEndBelowKsRangeIsNothing", "A\x88", KoreanCode::None},
      {"ByteFEIsKs", "\xFE", KoreanCode::Ks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectKoreanCode(c.text), c.kind);
  }
}

TEST(DetectKoreanCode, AgreesWithCharacterWalkOnRandomText) {
  // Bytes from each class: ASCII, lead bytes of both ranges, KS-only bytes, 0x80, 0xA0, 0xFF.
  const TextView alphabet = "A\r\x81\x9F\xE0\xFC\xA1\xDF\xFD\xFE\x80\xA0\xFF";
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    Text text;
    for (int n = std::uniform_int_distribution<int>(0, 12)(random); n > 0; --n) {
      text += alphabet[pick(random)];
    }
    ASSERT_EQ(DetectKoreanCode(text), reference::DetectKoreanCode(text)) << "seed " << seed;
  }
}

TEST(DetectKoreanCode, FindsOneCharacterAnywhereInALongText) {
  constexpr std::size_t Size = 300;
  for (std::size_t place = 0; place + 1 < Size; ++place) {
    SCOPED_TRACE(testing::Message() << "at " << place);
    Text text(Size, 'A');
    text[place] = '\xB0';
    EXPECT_EQ(DetectKoreanCode(text), KoreanCode::Ks);
    text.replace(place, 2, "\x88\x9F");
    EXPECT_EQ(DetectKoreanCode(text), KoreanCode::ShiftKs);
  }
}

TEST(DetectKoreanCode, AgreesWithCharacterWalkOnLongRandomText) {
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    std::mt19937 random(seed);
    // Shift-KS text over several blocks; for most seeds one byte is put in somewhere, which may
    // be a KS byte on its own or shift the pairing of what follows.
    Text text = ConvertKsToShiftKs(
        RandomRuns(random, 400, {{0xA1, 0xFE, 2}, {0xB0, 0xC8, 2}, {0x00, 0x7F}, {0x80, 0xA0}}));
    if (seed % 4 != 0) text.insert(random() % (text.size() + 1), 1, static_cast<char>(random()));
    ASSERT_EQ(DetectKoreanCode(text), reference::DetectKoreanCode(text)) << "seed " << seed;
  }
}

// A text long enough to be detected in ranges on several threads. At each place where a range
// could begin stands a pair, 88 B0, whose second byte read alone would be KS Code.
TEST(DetectKoreanCode, LargeTextsAgreeWithCharacterWalk) {
  const std::size_t size = ParallelTextSize + 3 * ParallelRangeSize + 5;
  Text ascii(size, 'A');
  for (std::size_t place = ParallelRangeSize; place < size; place += ParallelRangeSize) {
    ascii.replace(place - 1, 2, "\x88\xB0");
  }
  struct LargeCase {
    const char* name;
    std::size_t place;
    TextView bytes;
    KoreanCode kind;
  };
  const LargeCase cases[] = {
      {"PairsOnly", 0, "", KoreanCode::ShiftKs},
      {"KsInTheFirstRange", 3, "\xB0\xA1", KoreanCode::Ks},
      {"KsInALaterRange", ParallelTextSize + 9, "\xB0\xA1", KoreanCode::Ks},
      {"KsAsTheLastByte", size - 1, "\xFE", KoreanCode::Ks},
  };
  for (const LargeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Text text = ascii;
    text.replace(c.place, c.bytes.size(), c.bytes);
    EXPECT_EQ(DetectKoreanCode(text), c.kind);
    EXPECT_EQ(reference::DetectKoreanCode(text), c.kind);
  }
  EXPECT_EQ(DetectKoreanCode(Text(size, 'A')), KoreanCode::None);
}

void ExpectSameSurvey(const TextSurvey& found, const TextSurvey& expected) {
  EXPECT_EQ(found.kind, expected.kind);
  EXPECT_EQ(found.eighthBit, expected.eighthBit);
  EXPECT_EQ(found.doubleByte, expected.doubleByte);
  EXPECT_EQ(found.shiftOut, expected.shiftOut);
  EXPECT_EQ(found.noBreakSpace, expected.noBreakSpace);
  EXPECT_EQ(found.escapes, expected.escapes);
}

TEST(SurveyText, FindsEachByteAnywhereAfterTheKindIsKnown) {
  // A KS character first, so that the detection is done; then each byte the survey looks for,
  // at every place of several blocks, the last byte too.
  constexpr std::size_t Size = 200;
  for (const char byte : {'\x0E', '\xA0', '\x1B', '\x80', '\x88'}) {
    for (std::size_t place = 2; place < Size; ++place) {
      SCOPED_TRACE(testing::Message() << "byte " << int(byte) << " at " << place);
      Text text = "\xB0\xA1" + Text(Size - 2, 'A');
      text[place] = byte;
      ExpectSameSurvey(SurveyText(text), reference::SurveyText(text));
      ExpectSameSurvey(SurveyText(Text(text, 2)), reference::SurveyText(Text(text, 2)));
    }
  }
}

TEST(SurveyText, AgreesWithSearchesOnRandomText) {
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    Text text = RandomRuns(random, 600,
                           {{0xA1, 0xFE, 2}, {0x20, 0x7E}, {0x0E, 0x0F}, {0x1B, 0x1B},
                            {0x81, 0x9F, 2}, {0xA0, 0xA0}});
    if (seed % 2 == 0) text = ConvertKsToShiftKs(std::move(text));
    ExpectSameSurvey(SurveyText(text), reference::SurveyText(text));
  }
}

// A text long enough to be surveyed on several threads: each byte the survey looks for in a
// range far from the first, and the first Korean character past the first range, so that the
// detection goes on from where that range ended.
TEST(SurveyText, LargeTextsAgreeWithSearches) {
  const std::size_t size = ParallelTextSize + 3 * ParallelRangeSize + 7;
  const std::size_t far = ParallelTextSize + 5;
  struct LargeCase {
    const char* name;
    Text start;  // the text's first bytes; the rest is "A"
    std::size_t place;
    TextView bytes;  // put at `place`
  };
  const LargeCase cases[] = {
      {"KsThenEachByte", "\xB0\xA1", far, "\x1B$)C\x0E\xA0"},
      {"FirstKsCharacterLate", "", ParallelRangeSize + 64 * 3 + 1, "\xB0\xA1"},
      {"ShiftKsOnly", "\x88\x61", far, "\x88\x9F"},
      {"KsAsTheLastByte", "", size - 1, "\xFE"},
  };
  for (const LargeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Text text = c.start + Text(size - c.start.size(), 'A');
    text.replace(c.place, c.bytes.size(), c.bytes);
    ExpectSameSurvey(SurveyText(text), reference::SurveyText(text));
  }
}

}  // namespace
}  // namespace tavelnor
