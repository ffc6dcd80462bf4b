#include "core/incoming_road.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/document_code.h"
#include "core/error_kinds.h"
#include "core/korean_code_detection.h"
#include "tests/core/conv_dat_fixture.h"
#include "tests/support/error_number_of.h"
#include "tests/support/prompts/recording_conversion_prompts.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

IncomingContext RoadContext(std::string_view mode, int currentCode,
                            ConversionPrompts* prompts = nullptr, std::string convDatPath = {}) {
  IncomingContext context;
  context.conversionMode = mode;
  context.currentCode = currentCode;
  context.convDatPath = std::move(convDatPath);
  context.prompts = prompts;
  return context;
}

struct RoadCase {
  const char* name;
  std::string_view mode;
  int currentCode;
  Text input;
  Text expected;
  std::string_view expectedKind;
};

const RoadCase kRoadCases[] = {
    {.name = "IsoMailWithNoModeArrivesInShiftKs",
     .mode = ModeNone,
     .currentCode = CodeShiftKs,
     .input = "\x1B$)C\r\n\x0E\x30\x21\x0F" "A\r\n",
     .expected = "\x88\x9F" "A\r\n",
     .expectedKind = KindKs},
    {.name = "IsoMailArrivesInKs",
     .mode = ModeNone,
     .currentCode = CodeKs,
     .input = "\x1B$)C\r\n\x0E\x30\x21\x20\x47\x51\x0F\r\n",
     .expected = "\xB0\xA1 \xC7\xD1\r\n",
     .expectedKind = KindKs},
    {.name = "IsoTextWithOneDoubleByteCharacterKeepsItsShifts",
     .mode = ModeNone,
     .currentCode = CodeShiftKs,
     .input = "\x1B$)C\r\n\x0E\x30\x21\x0F \x88\x9F",
     .expected = "\x0E\x30\x21\x0F \x88\x9F",
     .expectedKind = KindKw},
    {.name = "AsciiLosesDesignatorAndCrLfOnly",
     .mode = ModeNone,
     .currentCode = CodeIso2022Kr,
     .input = "ab\x1B$)C\r\ncd\x1B$)C\r\n",
     .expected = "abcd\x1B$)C\r\n",
     .expectedKind = KindNone},
    {.name = "DesignatorWithoutCrLfLosesFourBytes",
     .mode = ModeNone,
     .currentCode = CodeKs,
     .input = "ab\x1B$)Ccd",
     .expected = "abcd",
     .expectedKind = KindNone},
    {.name = "KsWithCodeOneOnlyLosesA0",
     .mode = ModeNone,
     .currentCode = CodeKs,
     .input = "\xB0\xA1\xA0\xC7\xD1\r\n",
     .expected = "\xB0\xA1 \xC7\xD1\r\n",
     .expectedKind = KindKs},
    {.name = "KsWithCodeZeroBecomesShiftKs",
     .mode = ModeNone,
     .currentCode = CodeShiftKs,
     .input = "\xB0\xA1\xB3\xAA\xB4\xD9\xA0",
     .expected = "\x88\x9F\x8A\x49\x8A\xD7 ",
     .expectedKind = KindKs},
    {.name = "KsWithCodeTwoBecomesIso",
     .mode = ModeNone,
     .currentCode = CodeIso2022Kr,
     .input = "\xB0\xA1 \xB0\xA1\r\nA",
     .expected = "\x1B$)C\r\n\x0E\x30\x21 \x30\x21\x0F\r\nA",
     .expectedKind = KindKs},
    {.name = "ShiftKsWithCodeZeroIsUnchangedA0Included",
     .mode = ModeNone,
     .currentCode = CodeShiftKs,
     .input = "\x88\x9F\xA0\x94\x70",
     .expected = "\x88\x9F\xA0\x94\x70",
     .expectedKind = KindKw},
    {.name = "ShiftKsWithCodeOneBecomesKs",
     .mode = ModeNone,
     .currentCode = CodeKs,
     .input = "\x88\x9F \x94\x70",
     .expected = "\xB0\xA1 \xC7\xD1",
     .expectedKind = KindKw},
    {.name = "ShiftKsWithCodeTwoGetsDesignatorLine",
     .mode = ModeNone,
     .currentCode = CodeIso2022Kr,
     .input = "\x88\x9F \x94\x70\r\n",
     .expected = "\x1B$)C\r\n\x0E\x30\x21 \x47\x51\x0F\r\n",
     .expectedKind = KindKw},
    {.name = "AsciiWithCodeTwoGetsNoDesignatorLine",
     .mode = ModeNone,
     .currentCode = CodeIso2022Kr,
     .input = "abc\r\n",
     .expected = "abc\r\n",
     .expectedKind = KindNone},
    {.name = "A0InTextOfNoKindStays",
     .mode = ModeNone,
     .currentCode = CodeShiftKs,
     .input = "a\xA0" "b",
     .expected = "a\xA0" "b",
     .expectedKind = KindNone},
    // 88 3F becomes AF A0: the 0xA0 that the conversion makes is not turned into a space.
    {.name = "ShiftKsToKsKeepsTheA0ItMakes",
     .mode = ModeNone,
     .currentCode = CodeKs,
     .input = "\x88\x3F",
     .expected = "\xAF\xA0",
     .expectedKind = KindKw},
    // Decoding the ISO-2022-KR removes the first designator line, the step after it the next.
    {.name = "IsoMailLosesTwoDesignatorLines",
     .mode = ModeNone,
     .currentCode = CodeKs,
     .input = "\x1B$)C\r\n\x0E\x30\x21\x0F\x1B$)C\r\nA",
     .expected = "\xB0\xA1" "A",
     .expectedKind = KindKs},
    {.name = "EmptyTextStaysEmpty",
     .mode = ModeNone,
     .currentCode = CodeIso2022Kr,
     .input = "",
     .expected = "",
     .expectedKind = KindNone},
    // Detection sees 88 0D as one character and B0 as KS; joined, 88 B0 would read as Shift-KS.
    {.name = "NiftyDetectsWithLineBreaksAndConvertsJoinedText",
     .mode = ModeNifty,
     .currentCode = CodeIso2022Kr,
     .input = "\x88\r\n\xB0",
     .expected = "\x1B$)C\r\n\x0E\x08\x30",
     .expectedKind = KindKs},
    {.name = "NiftyJoinsKsLinesIntoShiftKs",
     .mode = ModeNifty,
     .currentCode = CodeShiftKs,
     .input = "\xB0\xA1\r\n\xC7\xD1\r\n",
     .expected = "\x88\x9F\x94\x70",
     .expectedKind = KindKs},
    {.name = "SevenBitRestoresHangul",
     .mode = ModeSevenBit,
     .currentCode = CodeShiftKs,
     .input = "\x30\x21\r\n",
     .expected = "\x88\x9F\r\n",
     .expectedKind = KindKs},
    {.name = "EudoraRestoresKs",
     .mode = ModeEudora,
     .currentCode = CodeKs,
     .input = "\xA1\xC1 ",
     .expected = "\xB0\xA1 ",
     .expectedKind = KindKs},
    {.name = "QuotedPrintableDecodesKs",
     .mode = ModeQuotedPrintable,
     .currentCode = CodeShiftKs,
     .input = "=B0=A1=\r\n=C7=D1",
     .expected = "\x88\x9F\x94\x70",
     .expectedKind = KindKs},
    {.name = "QuotedPrintableDecodesIsoWhichIsThenDecoded",
     .mode = ModeQuotedPrintable,
     .currentCode = CodeKs,
     .input = "=1B$)C\r\n=0E0!=0F",
     .expected = "\xB0\xA1",
     .expectedKind = KindKs},
    {.name = "LowerCaseModeIsNoMode",
     .mode = "qp",
     .currentCode = CodeShiftKs,
     .input = "=B0=A1",
     .expected = "=B0=A1",
     .expectedKind = KindNone},
    {.name = "SevenInLowerCaseAsksNothing",
     .mode = "seven",
     .currentCode = CodeShiftKs,
     .input = "\x30\x21",
     .expected = "\x30\x21",
     .expectedKind = KindNone},
    {.name = "NiftyInLowerCaseKeepsLineBreaks",
     .mode = "nifty",
     .currentCode = CodeShiftKs,
     .input = "\xB0\xA1\r\n",
     .expected = "\x88\x9F\r\n",
     .expectedKind = KindKs},
};

TEST(IncomingRoad, ConvertsEachKindIntoTheCurrentCode) {
  for (const RoadCase& road : kRoadCases) {
    SCOPED_TRACE(road.name);
    RecordingConversionPrompts prompts(true);
    const IncomingContext context = RoadContext(road.mode, road.currentCode, &prompts);
    const IncomingConversion result = ConvertIncoming(road.input, context);
    EXPECT_EQ(result.refusal, IncomingRefusal::None);
    EXPECT_EQ(result.text, road.expected);
    EXPECT_EQ(result.kind, road.expectedKind);
    EXPECT_EQ(prompts.questions, road.mode == ModeSevenBit ? 1 : 0);
    EXPECT_EQ(prompts.reports, 0);
  }
}

TEST(IncomingRoad, SevenBitRefusesEightBitTextAfterTheQuestion) {
  RecordingConversionPrompts prompts(false);
  const IncomingContext context = RoadContext(ModeSevenBit, CodeShiftKs, &prompts);
  const IncomingConversion result = ConvertIncoming("\x30\x21\r\n\x30\x21\x80", context);
  EXPECT_EQ(result.refusal, IncomingRefusal::NotSevenBit);
  EXPECT_EQ(result.text, "");
  EXPECT_EQ(prompts.questions, 1);
}

TEST(IncomingRoad, QuotedPrintableRefusesLowerCaseHexWithoutAsking) {
  RecordingConversionPrompts prompts(true);
  const IncomingContext context = RoadContext(ModeQuotedPrintable, CodeShiftKs, &prompts);
  const IncomingConversion result = ConvertIncoming("=b0=a1", context);
  EXPECT_EQ(result.refusal, IncomingRefusal::NotQuotedPrintable);
  EXPECT_EQ(result.text, "");
  EXPECT_EQ(prompts.questions, 0);
}

TEST(IncomingRoad, ShiftJisInputTakenForShiftKsFailsWithInvalidArgument) {
  const IncomingContext context = RoadContext(ModeNone, CodeKs);
  EXPECT_EQ(ErrorNumberOf([&] { ConvertIncoming("\x41\xF1\x40", context); }), ErrInvalidArgument);
}

TEST(IncomingRoad, KsPairBrokenByCrFailsWithInvalidArgument) {
  const IncomingContext context = RoadContext(ModeNone, CodeShiftKs);
  EXPECT_EQ(ErrorNumberOf([&] { ConvertIncoming("\xB0\xA1\xB0\r\n", context); }),
            ErrInvalidArgument);
}

TEST(IncomingRoad, SevenBitWithoutPromptsIsAnInternalError) {
  const IncomingContext context = RoadContext(ModeSevenBit, CodeShiftKs);
  EXPECT_EQ(ErrorNumberOf([&] { ConvertIncoming("\x30\x21", context); }), ErrInternal);
}

// A table in which 82 A0 becomes the Shift-KS character 88 9F and 82 A2 has no equivalent.
class ShiftJisRoad : public ::testing::Test {
 protected:
  TemporaryFolder folder_;
  const std::string path_ =
      folder_.Write("conv.dat", ConvDatFixture()
                                    .Pair(0, "\x82\xA0", "\x88\x9F")
                                    .Pair(1, "\x82\xA2", "")
                                    .Content());
};

TEST_F(ShiftJisRoad, ConvertsThroughTheTableAndReportsNaOnce) {
  RecordingConversionPrompts prompts(true);
  const IncomingContext context = RoadContext(ModeShiftJis, CodeKs, &prompts, path_);
  const IncomingConversion result = ConvertIncoming("\x82\xA0\x82\xA2\x82\xA2\r\n", context);
  EXPECT_EQ(result.text, "\xB0\xA1<NA><NA>\r\n");
  EXPECT_EQ(result.kind, KindKw);
  EXPECT_EQ(prompts.reports, 1);
  EXPECT_EQ(prompts.questions, 0);
}

TEST_F(ShiftJisRoad, MissingTableFailsWithFileNotFound) {
  RecordingConversionPrompts prompts(true);
  const IncomingContext context =
      RoadContext(ModeShiftJis, CodeShiftKs, &prompts, folder_.PathOf("missing.dat"));
  EXPECT_EQ(ErrorNumberOf([&] { ConvertIncoming("\x82\xA0", context); }), ErrFileNotFound);
}

TEST(IncomingRoadUpToDetection, GivesTheTextDetectionSaw) {
  const struct {
    const char* name;
    std::string_view mode;
    Text input;
    Text expected;
    std::string_view expectedKind;
  } cases[] = {
      {.name = "IsoIsDecodedAndLosesItsDesignator",
       .mode = ModeNone,
       .input = "\x1B$)C\r\n\x0E\x30\x21\x0F\xA0\r\n",
       .expected = "\xB0\xA1\xA0\r\n",
       .expectedKind = KindKs},
      {.name = "NiftyKeepsLineBreaks",
       .mode = ModeNifty,
       .input = "\xB0\xA1\r\n\xC7\xD1\r\n",
       .expected = "\xB0\xA1\r\n\xC7\xD1\r\n",
       .expectedKind = KindKs},
      {.name = "QuotedPrintableIsDecoded",
       .mode = ModeQuotedPrintable,
       .input = "=88=9F",
       .expected = "\x88\x9F",
       .expectedKind = KindKw},
      {.name = "AsciiIsNone",
       .mode = ModeNone,
       .input = "abc",
       .expected = "abc",
       .expectedKind = KindNone},
  };
  for (const auto& road : cases) {
    SCOPED_TRACE(road.name);
    const IncomingContext context = RoadContext(road.mode, CodeIso2022Kr);
    const IncomingConversion result = ConvertIncomingUpToDetection(road.input, context);
    EXPECT_EQ(result.refusal, IncomingRefusal::None);
    EXPECT_EQ(result.text, road.expected);
    EXPECT_EQ(result.kind, road.expectedKind);
  }
}

}  // namespace
}  // namespace tavelnor
