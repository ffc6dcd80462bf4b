#include "core/gateway/shift_jis_to_shift_ks.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/messages/error_kinds.h"
#include "tests/core/gateway/conv_dat_fixture.h"
#include "tests/support/error_number_of.h"
#include "tests/support/prompts/recording_conversion_prompts.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

// Half-width pairs are numbered from 7336 for the byte 0xA1.
constexpr std::size_t HalfWidthPair(unsigned char byte) {
  return ConvDoubleBytePairs + byte - 0xA1;
}

class ShiftJisToShiftKs : public testing::Test {
 protected:
  ShiftJisToShiftKs() {
    fixture_.Pair(0, "\x82\xA0", "\x85\xA0")           // hiragana A
        .Pair(1, "\x83\x4A", "\x86\x4A")               // katakana KA
        .Pair(2, "\x88\x9F", "")                       // a kanji that Shift-KS lacks
        .Pair(HalfWidthPair(0xA1), "\xA1", "")         // disappears
        .Pair(HalfWidthPair(0xA2), "\xA2", "\x86")     // a lone lead byte, to test whole characters
        .Pair(HalfWidthPair(0xB1), "\xB1", "\x86\x41")  // A
        .Pair(HalfWidthPair(0xB3), "\xB3", "\x86\x45")  // U
        .Pair(HalfWidthPair(0xB6), "\xB6", "\x86\x4A")  // KA
        .Pair(HalfWidthPair(0xCA), "\xCA", "\x86\x6E")  // HA
        .Pair(HalfWidthPair(0xCE), "\xCE", "\x86\x7A");  // HO
    path_ = folder_.Write("conv.dat", fixture_.Content());
  }

  Text Convert(TextView text) { return ConvertShiftJisToShiftKs(text, path_, prompts_); }

  TemporaryFolder folder_;
  ConvDatFixture fixture_;
  std::string path_;
  RecordingConversionPrompts prompts_;
};

struct ConvertCase {
  const char* name;
  Text text;
  Text converted;
};

// `piece` after an ASCII word, again and again: a text long enough for the conversion's blocks
// of characters, every piece falling elsewhere in a block.
Text Repeated(TextView piece) {
  Text text;
  for (int times = 0; times < 1500; ++times) text.append(" mail ").append(piece);
  return text;
}

TEST_F(ShiftJisToShiftKs, ConvertsAndMergesMarks) {
  const ConvertCase cases[] = {
      {"DoubleByteMapped", "\x82\xA0\x83\x4A", "\x85\xA0\x86\x4A"},
      {"DoubleByteNotInTableCopied", "\x89\x40", "\x89\x40"},
      {"AsciiAndLineBreaks", "ab\r\nc\n\r", "ab\r\nc\n\r"},
      {"HalfWidthMapped", "\xB1\xB6", "\x86\x41\x86\x4A"},
      {"HalfWidthWithoutPairStays", "\xB2", "\xB2"},
      {"HalfWidthEmptyTargetDisappears", "a\xA1z", "az"},
      {"KaVoicingMakesGa", "\xB6\xDE", "\x86\x4B"},
      {"UVoicingMakesVu", "\xB3\xDE", "\x86\x94"},
      {"HaSemiVoicingMakesPa", "\xCA\xDF", "\x86\x70"},
      {"HoVoicingAndSemiVoicing", "\xCE\xDE\xCE\xDF", "\x86\x7B\x86\x7C"},
      {"VoicingFirstIsStandalone", "\xDE\xB6", "\x81\x67\x86\x4A"},
      {"SemiVoicingFirstIsStandalone", "\xDF", "\x81\x65"},
      {"VoicingAfterAIsStandalone", "\xB1\xDE", "\x86\x41\x81\x67"},
      {"VoicingAfterAsciiIsStandalone", "J\xDE", "J\x81\x67"},
      {"SemiVoicingAfterKaIsStandalone", "\xB6\xDF", "\x86\x4A\x81\x65"},
      {"SecondVoicingIsStandalone", "\xB6\xDE\xDE", "\x86\x4B\x81\x67"},
      {"MergesWithFullWidthKanaFromTable", "\x83\x4A\xDE", "\x86\x4B"},
      {"MergesWithKanaAlreadyInShiftKs", "\x86\x6E\xDF", "\x86\x70"},
      {"OneByteLastCharacterNeverMatches", "\xA2\x86\x4A\xDE", "\x86\x86\x4A\x81\x67"},
      {"VoicingAfterOneByteCharacterWithoutPairIsStandalone", "\xB2\xDE", "\xB2\x81\x67"},
      {"LongAsciiRunBetweenCharacters", "\x83\x4A" + Text(40, 'a') + "\xB6\xDE",
       "\x86\x4A" + Text(40, 'a') + "\x86\x4B"},
      {"MarkAfterEverythingDisappearedIsStandalone", "\xA1\xDE", "\x81\x67"},
      {"LongRunOfHalfWidthKatakana", Text(100, '\xB6') + Text(100, '\xB2'),
       [] {
         Text converted;
         for (int times = 0; times < 100; ++times) converted += "\x86\x4A";
         return converted + Text(100, '\xB2');
       }()},
      {"LeadByteAtEndCopied", "a\x83", "a\x83"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(c.text), c.converted);
    // A lead byte is the last byte of the text only once.
    if (c.text.back() != '\x83') {
      EXPECT_EQ(Convert(Repeated(c.text)), Repeated(c.converted));
    }
  }
  EXPECT_EQ(prompts_.reports, 0);
}

// The conversion takes the text in blocks of 64 bytes and stretches of about 4 KB: a mark and
// the character before it fall at every place around the ends of both.
TEST_F(ShiftJisToShiftKs, MarksMergeWhereverBlocksAndStretchesEnd) {
  const ConvertCase cases[] = {
      {"AfterDoubleByteKana", "\x83\x4A\xDE", "\x86\x4B"},
      {"AfterHalfWidthKana", "\xB6\xDE", "\x86\x4B"},
      {"SemiVoicing", "\xCA\xDF", "\x86\x70"},
      {"SecondMarkStandalone", "\xB6\xDE\xDE", "\x86\x4B\x81\x67"},
      {"AfterNaStandalone", "\x88\x9F\xDE", "<NA>\x81\x67"},
      {"AfterVanishedKatakanaMergesWithTheOneBefore", "\xB6\xA1\xDE", "\x86\x4B"},
  };
  const Text tail(100, 'a');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t before = 4000; before < 4300; ++before) {
      SCOPED_TRACE(before);
      const Text text = Text(before, 'a') + c.text + tail;
      ASSERT_EQ(Convert(text), Text(before, 'a') + c.converted + tail);
    }
  }
}

// Windows writes the IBM extension rows 0xFA-0xFC and repeats JIS X 0208 symbols in NEC row 13:
// such a pair is read as its twin, the pair of the same character in the table's rows, when
// the table has the twin; otherwise the pair stays as it came.
TEST(ShiftJisToShiftKsTwins, DuplicatePairsTakeTheirTwinsTargets) {
  TemporaryFolder folder;
  const std::string path =
      folder.Write("conv.dat", ConvDatFixture()
                                   .Pair(0, "\x81\xE6", "\x81\x91")   // ∵
                                   .Pair(1, "\x87\x9A", "\x81\x40")   // ∵ again, told otherwise
                                   .Pair(2, "\xED\x95", "\xE8\x41")   // 﨑, NEC-selected
                                   .Pair(3, "\xEE\xEF", "\x83\x40")   // ⅰ, NEC-selected
                                   .Content());
  const ConvertCase cases[] = {
      {"IbmKanjiIsItsNecSelectedTwin", "\x8E\x52\xFA\xB1", "\x8E\x52\xE8\x41"},
      {"IbmSmallRomanNumeralIsItsNecSelectedTwin", "\xFA\x40", "\x83\x40"},
      {"IbmSymbolIsItsJisTwin", "\xFA\x5B", "\x81\x91"},
      {"Row13DuplicateIsItsJisTwin", "\x87\x9A", "\x81\x91"},
      {"TwinTheTableLacksLeavesThePair", "\xFB\xFC", "\xFB\xFC"},
      {"PairWithoutTwinStays", "\xFA\x4A", "\xFA\x4A"},
  };
  RecordingConversionPrompts prompts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertShiftJisToShiftKs(c.text, path, prompts), c.converted);
    EXPECT_EQ(ConvertShiftJisToShiftKs(Repeated(c.text), path, prompts), Repeated(c.converted));
  }
  EXPECT_EQ(prompts.reports, 0);
}

// A double-byte character that no pair has and that no Korean code holds is copied as it came,
// and the first such pair is told with its line and its column, in characters.
TEST_F(ShiftJisToShiftKs, TellsTheFirstLeftOverPairAndItsPlace) {
  const struct {
    const char* name;
    Text text;
    std::optional<LeftOverPair> expected;
  } cases[] = {
      {"PairWithoutTargetThatShiftKsHolds", "\x89\x40\xF0\x40", std::nullopt},
      {"UserDefinedArea", "\xF5\x40", LeftOverPair{0xF540, 1, 1}},
      {"RowF0FromSecondByte9F", "\xF0\x40\xF0\x9F", LeftOverPair{0xF09F, 1, 2}},
      {"SecondByteFE", "a\x81\xFE", LeftOverPair{0x81FE, 1, 2}},
      {"IbmPairWhoseTwinTheTableLacks", "\xFA\xB1", LeftOverPair{0xFAB1, 1, 1}},
      {"ColumnsCountCharacters", "\x82\xA0\xB1\x82\xA0" "a\xFC\xFC", LeftOverPair{0xFCFC, 1, 5}},
      {"LinesEndAtLineFeeds", "ab\r\n\x82\xA0\n\r\x83\x4A\xF9\xFC\xF5\x40",
       LeftOverPair{0xF9FC, 3, 3}},
      {"PairWithALineFeedIsNoLineEnd", "\x81\n\xF5\x40", LeftOverPair{0xF540, 1, 2}},
      {"FarIntoTheText", Repeated("\x82\xA0") + "\xF5\x40" + Repeated("\xF6\x40"),
       LeftOverPair{0xF540, 1, 10501}},
  };
  const ConvTable table = ConvTable::Load(path_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ShiftJisConversion conversion = ConvertShiftJisNotingLeftOver(c.text, table, prompts_);
    EXPECT_EQ(conversion.text, Convert(c.text));
    ASSERT_EQ(conversion.firstLeftOver.has_value(), c.expected.has_value());
    if (!c.expected) continue;
    EXPECT_EQ(conversion.firstLeftOver->code, c.expected->code);
    EXPECT_EQ(conversion.firstLeftOver->line, c.expected->line);
    EXPECT_EQ(conversion.firstLeftOver->column, c.expected->column);
  }
}

TEST_F(ShiftJisToShiftKs, EmptyDoubleByteTargetsBecomeNaWithOneNotice) {
  EXPECT_EQ(Convert("\x88\x9F" "a\x88\x9F"), "<NA>a<NA>");
  EXPECT_EQ(prompts_.reports, 1);
  EXPECT_EQ(Convert(Repeated("\x88\x9F\x82\xA0")), Repeated("<NA>\x85\xA0"));
  EXPECT_EQ(prompts_.reports, 2);
  // Its last character is '>', which no voicing mark merges with.
  EXPECT_EQ(Convert(Repeated("\x88\x9F\xDE")), Repeated("<NA>\x81\x67"));
  EXPECT_EQ(prompts_.reports, 3);
}

TEST_F(ShiftJisToShiftKs, TextAlreadyHoldingNaGetsTheNotice) {
  EXPECT_EQ(Convert("x<NA>y"), "x<NA>y");
  EXPECT_EQ(prompts_.reports, 1);
}

TEST_F(ShiftJisToShiftKs, ChangedTableTakesEffectAtTheNextCall) {
  EXPECT_EQ(Convert("\x82\xA0"), "\x85\xA0");
  fixture_.Pair(0, "\x82\xA0", "\x85\xA1");
  folder_.Write("conv.dat", fixture_.Content(TextView("\n")));
  EXPECT_EQ(Convert("\x82\xA0"), "\x85\xA1");
}

TEST_F(ShiftJisToShiftKs, MissingOrShortTableFailsBeforeAnyNotice) {
  struct {
    const char* name;
    std::string path;
    int number;
  } const cases[] = {
      {"Missing", folder_.PathOf("absent.dat"), ErrFileNotFound},
      {"Short", folder_.Write("short.dat", fixture_.Content(CrLf, ConvFields - 1)),
       ErrInputPastEndOfFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorNumberOf([&] { ConvertShiftJisToShiftKs("<NA>", c.path, prompts_); }),
              c.number);
  }
  EXPECT_EQ(prompts_.reports, 0);
}

}  // namespace
}  // namespace tavelnor
