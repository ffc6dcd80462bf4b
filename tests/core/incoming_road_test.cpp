#include "core/incoming_road.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/document_code.h"
#include "core/error_kinds.h"
#include "core/korean_code_detection.h"
#include "tests/core/conv_dat_fixture.h"
#include "tests/core/recording_conversion_prompts.h"
#include "tests/support/error_number_of.h"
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
    {"IsoMailWithNoModeArrivesInShiftKs", ModeNone, CodeShiftKs,
     "\x1B$)C\r\n\x0E\x30\x21\x0F" "A\r\n", "\x88\x9F" "A\r\n", KindKs},
    {"IsoMailArrivesInKs", ModeNone, CodeKs, "\x1B$)C\r\n\x0E\x30\x21\x20\x47\x51\x0F\r\n",
     "\xB0\xA1 \xC7\xD1\r\n", KindKs},
    {"IsoTextWithOneDoubleByteCharacterKeepsItsShifts", ModeNone, CodeShiftKs,
     "\x1B$)C\r\n\x0E\x30\x21\x0F \x88\x9F", "\x0E\x30\x21\x0F \x88\x9F", KindKw},
    {"AsciiLosesDesignatorAndCrLfOnly", ModeNone, CodeIso2022Kr, "ab\x1B$)C\r\ncd\x1B$)C\r\n",
     "abcd\x1B$)C\r\n", KindNone},
    {"DesignatorWithoutCrLfLosesFourBytes", ModeNone, CodeKs, "ab\x1B$)Ccd", "abcd", KindNone},
    {"KsWithCodeOneOnlyLosesA0", ModeNone, CodeKs, "\xB0\xA1\xA0\xC7\xD1\r\n",
     "\xB0\xA1 \xC7\xD1\r\n", KindKs},
    {"KsWithCodeZeroBecomesShiftKs", ModeNone, CodeShiftKs, "\xB0\xA1\xB3\xAA\xB4\xD9\xA0",
     "\x88\x9F\x8A\x49\x8A\xD7 ", KindKs},
    {"KsWithCodeTwoBecomesIso", ModeNone, CodeIso2022Kr, "\xB0\xA1 \xB0\xA1\r\nA",
     "\x1B$)C\r\n\x0E\x30\x21\x0F \x0E\x30\x21\x0F\r\nA", KindKs},
    {"ShiftKsWithCodeZeroIsUnchangedA0Included", ModeNone, CodeShiftKs, "\x88\x9F\xA0\x94\x70",
     "\x88\x9F\xA0\x94\x70", KindKw},
    {"ShiftKsWithCodeOneBecomesKs", ModeNone, CodeKs, "\x88\x9F \x94\x70", "\xB0\xA1 \xC7\xD1",
     KindKw},
    {"ShiftKsWithCodeTwoGetsDesignatorLine", ModeNone, CodeIso2022Kr, "\x88\x9F \x94\x70\r\n",
     "\x1B$)C\r\n\x0E\x30\x21\x0F \x0E\x47\x51\x0F\r\n", KindKw},
    {"AsciiWithCodeTwoGetsNoDesignatorLine", ModeNone, CodeIso2022Kr, "abc\r\n", "abc\r\n",
     KindNone},
    {"A0InTextOfNoKindStays", ModeNone, CodeShiftKs, "a\xA0" "b", "a\xA0" "b", KindNone},
    // 88 3F becomes AF A0: the 0xA0 that the conversion makes is not turned into a space.
    {"ShiftKsToKsKeepsTheA0ItMakes", ModeNone, CodeKs, "\x88\x3F", "\xAF\xA0", KindKw},
    // Decoding the ISO-2022-KR removes the first designator line, the step after it the next.
    {"IsoMailLosesTwoDesignatorLines", ModeNone, CodeKs,
     "\x1B$)C\r\n\x0E\x30\x21\x0F\x1B$)C\r\nA", "\xB0\xA1" "A", KindKs},
    {"EmptyTextStaysEmpty", ModeNone, CodeIso2022Kr, "", "", KindNone},
    // Detection sees 88 0D as one character and B0 as KS; joined, 88 B0 would read as Shift-KS.
    {"NiftyDetectsWithLineBreaksAndConvertsJoinedText", ModeNifty, CodeIso2022Kr,
     "\x88\r\n\xB0", "\x1B$)C\r\n\x0E\x08\x30\x0F", KindKs},
    {"NiftyJoinsKsLinesIntoShiftKs", ModeNifty, CodeShiftKs, "\xB0\xA1\r\n\xC7\xD1\r\n",
     "\x88\x9F\x94\x70", KindKs},
    {"SevenBitRestoresHangul", ModeSevenBit, CodeShiftKs, "\x30\x21\r\n", "\x88\x9F\r\n", KindKs},
    {"EudoraRestoresKs", ModeEudora, CodeKs, "\xA1\xC1 ", "\xB0\xA1 ", KindKs},
    {"QuotedPrintableDecodesKs", ModeQuotedPrintable, CodeShiftKs, "=B0=A1=\r\n=C7=D1",
     "\x88\x9F\x94\x70", KindKs},
    {"QuotedPrintableDecodesIsoWhichIsThenDecoded", ModeQuotedPrintable, CodeKs,
     "=1B$)C\r\n=0E0!=0F", "\xB0\xA1", KindKs},
    {"LowerCaseModeIsNoMode", "qp", CodeShiftKs, "=B0=A1", "=B0=A1", KindNone},
    {"SevenInLowerCaseAsksNothing", "seven", CodeShiftKs, "\x30\x21", "\x30\x21", KindNone},
    {"NiftyInLowerCaseKeepsLineBreaks", "nifty", CodeShiftKs, "\xB0\xA1\r\n", "\x88\x9F\r\n",
     KindKs},
    // UTF-8 (가 한, LF lines) enters as KS Code and goes on; its line ends stay.
    {"Utf8HangulArrivesInShiftKs", ModeNone, CodeShiftKs, "\xEA\xB0\x80 \xED\x95\x9C\n",
     "\x88\x9F \x94\x70\n", KindKs},
    {"Utf8HangulArrivesInKs", ModeNone, CodeKs, "\xEA\xB0\x80\r\n", "\xB0\xA1\r\n", KindKs},
    {"Utf8HangulArrivesInIso", ModeNone, CodeIso2022Kr, "\xEA\xB0\x80 A",
     "\x1B$)C\r\n\x0E\x30\x21\x0F A", KindKs},
    {"Utf8ByteOrderMarkIsDropped", ModeNone, CodeKs, "\xEF\xBB\xBF\xEA\xB0\x80", "\xB0\xA1",
     KindKs},
    {"Utf8ByteOrderMarkBeforeAscii", ModeNone, CodeKs, "\xEF\xBB\xBF" "abc", "abc", KindNone},
    {"QuotedPrintableUtf8", ModeQuotedPrintable, CodeKs, "=EA=B0=80=ED=95=9C", "\xB0\xA1\xC7\xD1",
     KindKs},
    // An ISO-2022-KR designator inside UTF-8 text is removed after the UTF-8 step.
    {"Utf8WithDesignatorLine", ModeNone, CodeKs, "\x1B$)C\r\n\xEA\xB0\x80", "\xB0\xA1", KindKs},
    // 홍 in KS Code, C8 B8, is valid UTF-8 below U+0800: it stays KS Code.
    {"OneKsSyllableStaysKs", ModeNone, CodeKs, "\xC8\xB8", "\xC8\xB8", KindKs},
    {"TwoByteUtf8StaysBytes", ModeNone, CodeKs, "caf\xC3\xA9", "caf\xC3\xA9", KindKs},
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

TEST(IncomingRoad, Utf8TextCountsTheCharactersThatBecameQuestionMarks) {
  const struct {
    const char* name;
    Text input;
    bool cameAsUtf8;
    std::size_t unfit;
    Text expected;
  } cases[] = {
      {"HangulWithAnEmoji", "\xEA\xB0\x80\xF0\x9F\x98\x80\xC3\xA9", true, 2, "\xB0\xA1??"},
      {"HangulAndKatakanaOfCp932", "\xEA\xB0\x80\xEF\xBD\xB1", true, 1, "\xB0\xA1?"},
      {"AllFits", "\xEA\xB0\x80", true, 0, "\xB0\xA1"},
      {"KsText", "\xB0\xA1", false, 0, "\xB0\xA1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IncomingConversion result = ConvertIncoming(c.input, RoadContext(ModeNone, CodeKs));
    EXPECT_EQ(result.text, c.expected);
    EXPECT_EQ(result.cameAsUtf8, c.cameAsUtf8);
    EXPECT_EQ(result.unfitCharacters, c.unfit);
    EXPECT_EQ(ConvertIncomingUpToDetection(c.input, RoadContext(ModeNone, CodeKs)).cameAsUtf8,
              c.cameAsUtf8);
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
      {"IsoIsDecodedAndLosesItsDesignator", ModeNone, "\x1B$)C\r\n\x0E\x30\x21\x0F\xA0\r\n",
       "\xB0\xA1\xA0\r\n", KindKs},
      {"NiftyKeepsLineBreaks", ModeNifty, "\xB0\xA1\r\n\xC7\xD1\r\n", "\xB0\xA1\r\n\xC7\xD1\r\n",
       KindKs},
      {"QuotedPrintableIsDecoded", ModeQuotedPrintable, "=88=9F", "\x88\x9F", KindKw},
      {"AsciiIsNone", ModeNone, "abc", "abc", KindNone},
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
