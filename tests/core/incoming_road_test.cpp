/*
 * Sends short texts down TakeIncomingRoad and checks what comes out: the text, the kind of Korean
 * code detected, the refusal, the count of unfit characters and the questions and reports the user
 * would see. Most tests walk a table of cases and build the context for each with one helper. An
 * input passed as Text belongs to the road, while one passed as TextView is only lent, and several
 * tests run both ways because a lent text may come back untouched or be left to the caller to
 * convert. The Shift-JIS tests need a conversion table on disk and share a fixture that writes one
 * into a temporary folder. Failures that end the road are caught as exceptions and compared by
 * error number.
 */
#include "core/incoming_road.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>

#include "core/korean/document_code.h"
#include "core/messages/error_kinds.h"
#include "core/text/growing_text.h"
#include "core/korean/korean_code_detection.h"
#include "core/messages/left_over_pair.h"
#include "core/unicode/utf8.h"
#include "core/unicode/utf8_to_ks.h"
#include "tests/core/gateway/conv_dat_fixture.h"
#include "tests/support/error_number_of.h"
#include "tests/support/prompts/recording_conversion_prompts.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

// The text the road made; a result that holds none fails the test.
const Text& MadeText(const IncomingConversion& result) { return std::get<Text>(result.text); }

// Whether the result is the borrowed incoming bytes as they came.
bool IsIncomingAsItCame(const IncomingConversion& result) {
  // Has to be asked before MadeText wherever a lent text may come back unchanged, since std::get
  // throws when the variant holds something other than Text.
  return std::holds_alternative<IncomingAsItCame>(result.text);
}

// Sets the four values that vary in most tests and leaves the rest of the context at its defaults,
// so a test about the form of the input or the Unicode target sets that field afterwards. The
// context keeps a bare pointer to the prompts, which must therefore live as long as the context is
// in use. With none given the pointer is null, which suits the modes that ask and report nothing.
IncomingContext RoadContext(SpecialConversion mode, DocumentCode currentCode,
                            ConversionPrompts* prompts = nullptr, std::string convDatPath = {}) {
  IncomingContext context;
  context.conversionMode = mode;
  context.currentCode = currentCode;
  context.convDatPath = std::move(convDatPath);
  context.prompts = prompts;
  return context;
}

// One trip down the road. The expected text is in the current code, while the expected kind is
// what detection found on the way, so the two can differ: Shift-KS input with KS as the current
// code ends as KS bytes and still has the kind ShiftKs.
struct RoadCase {
  const char* name;
  SpecialConversion mode;
  DocumentCode currentCode;
  Text input;
  Text expected;
  KoreanCode expectedKind;
};

// Two syllables recur in three codes. KS B0 A1 loses its high bits to become 30 21 between SO (0E)
// and SI (0F) in ISO-2022-KR, and is 88 9F in Shift-KS: row 30 is 15 past 21, half of that is 7,
// 81 + 7 = 88, and in an even row the second byte is 21 + 7E = 9F. KS C7 D1 is 47 51 and 94 70 in
// the same way, with 51 + 1F = 70 for an odd row. Some literals are split in two because a hex
// escape would swallow a following letter such as A as one more digit.
const RoadCase kRoadCases[] = {
    {.name = "IsoMailWithNoModeArrivesInShiftKs",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::ShiftKs,
     .input = "\x1B$)C\r\n\x0E\x30\x21\x0F" "A\r\n",
     .expected = "\x88\x9F" "A\r\n",
     .expectedKind = KoreanCode::Ks},
    {.name = "IsoMailArrivesInKs",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "\x1B$)C\r\n\x0E\x30\x21\x20\x47\x51\x0F\r\n",
     .expected = "\xB0\xA1 \xC7\xD1\r\n",
     .expectedKind = KoreanCode::Ks},
    {.name = "IsoTextWithOneDoubleByteCharacterKeepsItsShifts",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::ShiftKs,
     .input = "\x1B$)C\r\n\x0E\x30\x21\x0F \x88\x9F",
     .expected = "\x0E\x30\x21\x0F \x88\x9F",
     .expectedKind = KoreanCode::ShiftKs},
    {.name = "AsciiLosesDesignatorAndCrLfOnly",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Iso2022Kr,
     .input = "ab\x1B$)C\r\ncd\x1B$)C\r\n",
     .expected = "abcd\x1B$)C\r\n",
     .expectedKind = KoreanCode::None},
    {.name = "DesignatorWithoutCrLfLosesFourBytes",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "ab\x1B$)Ccd",
     .expected = "abcd",
     .expectedKind = KoreanCode::None},
    {.name = "KsWithCodeOneOnlyLosesA0",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "\xB0\xA1\xA0\xC7\xD1\r\n",
     .expected = "\xB0\xA1 \xC7\xD1\r\n",
     .expectedKind = KoreanCode::Ks},
    {.name = "KsWithCodeZeroBecomesShiftKs",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::ShiftKs,
     .input = "\xB0\xA1\xB3\xAA\xB4\xD9\xA0",
     .expected = "\x88\x9F\x8A\x49\x8A\xD7 ",
     .expectedKind = KoreanCode::Ks},
    {.name = "KsWithCodeTwoBecomesIso",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Iso2022Kr,
     .input = "\xB0\xA1 \xB0\xA1\r\nA",
     .expected = "\x1B$)C\r\n\x0E\x30\x21\x0F \x0E\x30\x21\x0F\r\nA",
     .expectedKind = KoreanCode::Ks},
    {.name = "ShiftKsWithCodeZeroIsUnchangedA0Included",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::ShiftKs,
     .input = "\x88\x9F\xA0\x94\x70",
     .expected = "\x88\x9F\xA0\x94\x70",
     .expectedKind = KoreanCode::ShiftKs},
    {.name = "ShiftKsWithCodeOneBecomesKs",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "\x88\x9F \x94\x70",
     .expected = "\xB0\xA1 \xC7\xD1",
     .expectedKind = KoreanCode::ShiftKs},
    {.name = "ShiftKsWithCodeTwoGetsDesignatorLine",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Iso2022Kr,
     .input = "\x88\x9F \x94\x70\r\n",
     .expected = "\x1B$)C\r\n\x0E\x30\x21\x0F \x0E\x47\x51\x0F\r\n",
     .expectedKind = KoreanCode::ShiftKs},
    {.name = "AsciiWithCodeTwoGetsNoDesignatorLine",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Iso2022Kr,
     .input = "abc\r\n",
     .expected = "abc\r\n",
     .expectedKind = KoreanCode::None},
    {.name = "A0InTextOfNoKindStays",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::ShiftKs,
     .input = "a\xA0" "b",
     .expected = "a\xA0" "b",
     .expectedKind = KoreanCode::None},
    // 88 3F becomes AF A0: the 0xA0 that the conversion makes is not turned into a space.
    {.name = "ShiftKsToKsKeepsTheA0ItMakes",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "\x88\x3F",
     .expected = "\xAF\xA0",
     .expectedKind = KoreanCode::ShiftKs},
    // Decoding the ISO-2022-KR removes the first designator line, the step after it the next.
    {.name = "IsoMailLosesTwoDesignatorLines",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "\x1B$)C\r\n\x0E\x30\x21\x0F\x1B$)C\r\nA",
     .expected = "\xB0\xA1" "A",
     .expectedKind = KoreanCode::Ks},
    {.name = "EmptyTextStaysEmpty",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Iso2022Kr,
     .input = "",
     .expected = "",
     .expectedKind = KoreanCode::None},
    // Detection sees 88 0D as one character and B0 as KS; joined, 88 B0 would read as Shift-KS.
    // Read as KS Code, it is a CP949 extension pair, which ISO-2022-KR cannot hold.
    {.name = "NiftyDetectsWithLineBreaksAndConvertsJoinedText",
     .mode = SpecialConversion::Nifty,
     .currentCode = DocumentCode::Iso2022Kr,
     .input = "\x88\r\n\xB0",
     .expected = "\x1B$)C\r\n?",
     .expectedKind = KoreanCode::Ks},
    {.name = "NiftyJoinsKsLinesIntoShiftKs",
     .mode = SpecialConversion::Nifty,
     .currentCode = DocumentCode::ShiftKs,
     .input = "\xB0\xA1\r\n\xC7\xD1\r\n",
     .expected = "\x88\x9F\x94\x70",
     .expectedKind = KoreanCode::Ks},
    {.name = "SevenBitRestoresHangul",
     .mode = SpecialConversion::SevenBit,
     .currentCode = DocumentCode::ShiftKs,
     .input = "\x30\x21\r\n",
     .expected = "\x88\x9F\r\n",
     .expectedKind = KoreanCode::Ks},
    {.name = "EudoraRestoresKs",
     .mode = SpecialConversion::Eudora,
     .currentCode = DocumentCode::Ks,
     .input = "\xA1\xC1 ",
     .expected = "\xB0\xA1 ",
     .expectedKind = KoreanCode::Ks},
    {.name = "QuotedPrintableDecodesKs",
     .mode = SpecialConversion::QuotedPrintable,
     .currentCode = DocumentCode::ShiftKs,
     .input = "=B0=A1=\r\n=C7=D1",
     .expected = "\x88\x9F\x94\x70",
     .expectedKind = KoreanCode::Ks},
    {.name = "QuotedPrintableDecodesIsoWhichIsThenDecoded",
     .mode = SpecialConversion::QuotedPrintable,
     .currentCode = DocumentCode::Ks,
     .input = "=1B$)C\r\n=0E0!=0F",
     .expected = "\xB0\xA1",
     .expectedKind = KoreanCode::Ks},
    {.name = "QuotedPrintableWithNoModeIsNotDecoded",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::ShiftKs,
     .input = "=B0=A1",
     .expected = "=B0=A1",
     .expectedKind = KoreanCode::None},
    {.name = "SevenBitTextWithNoModeAsksNothing",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::ShiftKs,
     .input = "\x30\x21",
     .expected = "\x30\x21",
     .expectedKind = KoreanCode::None},
    {.name = "LinesWithNoModeKeepTheirLineBreaks",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::ShiftKs,
     .input = "\xB0\xA1\r\n",
     .expected = "\x88\x9F\r\n",
     .expectedKind = KoreanCode::Ks},
    // UTF-8 (가 한, LF lines) enters as KS Code and goes on; its line ends stay.
    {.name = "Utf8HangulArrivesInShiftKs",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::ShiftKs,
     .input = "\xEA\xB0\x80 \xED\x95\x9C\n",
     .expected = "\x88\x9F \x94\x70\n",
     .expectedKind = KoreanCode::Ks},
    {.name = "Utf8HangulArrivesInKs",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "\xEA\xB0\x80\r\n",
     .expected = "\xB0\xA1\r\n",
     .expectedKind = KoreanCode::Ks},
    {.name = "Utf8HangulArrivesInIso",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Iso2022Kr,
     .input = "\xEA\xB0\x80 A",
     .expected = "\x1B$)C\r\n\x0E\x30\x21\x0F A",
     .expectedKind = KoreanCode::Ks},
    {.name = "Utf8ByteOrderMarkIsDropped",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "\xEF\xBB\xBF\xEA\xB0\x80",
     .expected = "\xB0\xA1",
     .expectedKind = KoreanCode::Ks},
    {.name = "Utf8ByteOrderMarkBeforeAscii",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "\xEF\xBB\xBF" "abc",
     .expected = "abc",
     .expectedKind = KoreanCode::None},
    {.name = "QuotedPrintableUtf8",
     .mode = SpecialConversion::QuotedPrintable,
     .currentCode = DocumentCode::Ks,
     .input = "=EA=B0=80=ED=95=9C",
     .expected = "\xB0\xA1\xC7\xD1",
     .expectedKind = KoreanCode::Ks},
    // An ISO-2022-KR designator inside UTF-8 text is removed after the UTF-8 step.
    {.name = "Utf8WithDesignatorLine",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "\x1B$)C\r\n\xEA\xB0\x80",
     .expected = "\xB0\xA1",
     .expectedKind = KoreanCode::Ks},
    // 홍 in KS Code, C8 B8, is valid UTF-8 below U+0800: it stays KS Code.
    {.name = "OneKsSyllableStaysKs",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "\xC8\xB8",
     .expected = "\xC8\xB8",
     .expectedKind = KoreanCode::Ks},
    {.name = "TwoByteUtf8StaysBytes",
     .mode = SpecialConversion::None,
     .currentCode = DocumentCode::Ks,
     .input = "caf\xC3\xA9",
     .expected = "caf\xC3\xA9",
     .expectedKind = KoreanCode::Ks},
};

// Runs each case twice, first with a text the road owns and then with a lent one, so that a
// shortcut taken for lent bytes cannot change the text or the kind.
TEST(IncomingRoad, ConvertsEachKindIntoTheCurrentCode) {
  for (const RoadCase& road : kRoadCases) {
    SCOPED_TRACE(road.name);
    // A new recorder for each case, so that the counts checked below start from zero and belong to
    // this case alone.
    RecordingConversionPrompts prompts(true);
    const IncomingContext context = RoadContext(road.mode, road.currentCode, &prompts);
    const IncomingConversion result = TakeIncomingRoad(road.input, context);
    EXPECT_EQ(result.refusal, IncomingRefusal::None);
    EXPECT_EQ(MadeText(result), road.expected);
    EXPECT_EQ(result.kind, road.expectedKind);
    // The 7bit mode is the one that asks the user before it converts. A question in another mode,
    // or a second one here, would be a change the user notices.
    EXPECT_EQ(prompts.questions, road.mode == SpecialConversion::SevenBit ? 1 : 0);
    EXPECT_EQ(prompts.reports, 0);

    // On bytes it only reads, the road gives the same text, and the incoming bytes themselves
    // only when no step changed them.
    RecordingConversionPrompts readOnlyPrompts(true);
    // The cast to TextView is what selects the road for lent bytes. Without it the Text would be
    // passed on as an owned copy and this half would repeat the first.
    const IncomingConversion readOnly = TakeIncomingRoad(
        TextView(road.input), RoadContext(road.mode, road.currentCode, &readOnlyPrompts));
    // An unchanged text comes back as a mark without bytes, so the input itself stands in for the
    // result. The order of the conditional matters, since MadeText would throw on the mark.
    EXPECT_EQ(IsIncomingAsItCame(readOnly) ? road.input : MadeText(readOnly), road.expected);
    // The result could also be Utf8LeftToConvert, which is neither of these. This call has not
    // allowed it, so the road must have finished the conversion itself.
    EXPECT_TRUE(IsIncomingAsItCame(readOnly) || std::holds_alternative<Text>(readOnly.text));
    EXPECT_EQ(readOnly.kind, road.expectedKind);
  }
}

// The count is of characters, not bytes: in the first case the four bytes of the emoji and the two
// of C3 A9 become one "?" each, which makes 2. KS input shows the other side, where nothing came
// as UTF-8 and the count stays 0.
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
    const IncomingContext context = RoadContext(SpecialConversion::None, DocumentCode::Ks);
    const IncomingConversion result = TakeIncomingRoad(c.input, context);
    EXPECT_EQ(MadeText(result), c.expected);
    EXPECT_EQ(result.cameAsUtf8, c.cameAsUtf8);
    EXPECT_EQ(result.unfitCharacters, c.unfit);
    // Stopping at detection must not lose the flag, because the UTF-8 step comes before detection
    // on the road.
    EXPECT_EQ(TakeIncomingRoad(c.input, context, RoadRequest{.end = RoadEnd::Detection}).cameAsUtf8,
              c.cameAsUtf8);
  }
}

// Unicode text by what is known of it: Japanese and known Unicode text read as they read,
// other text without Hangul by the clipboard's rule, and KS Code made from
// Unicode never taken for another code (the hanja 漢字 look like Shift-KS to detection).
TEST(IncomingRoad, UnicodeTextIsReadAsWhatIsKnownOfIt) {
  // In the Latin case C2 B0 C2 A1 reads as U+00B0 U+00A1, and these two values taken as bytes are
  // B0 A1, the KS syllable. In the last case D0 9F is U+041F. As plain bytes, two-byte UTF-8 like
  // this is left alone, as TwoByteUtf8StaysBytes above shows, but once the form says that the text
  // is Unicode it has to be converted, here to AC B1.
  const struct {
    const char* name;
    IncomingForm form;
    Text input;
    Text expected;
    std::size_t unfit;
  } cases[] = {
      {"JapaneseIntoKsCharacters", IncomingForm::Bytes,
       "\xE6\x97\xA5\xE6\x9C\xAC\xE3\x81\xAE\xE3\x83\xA1", "\xEC\xED\xDC\xE2\xAA\xCE\xAB\xE1", 0},
      // 가 in KS Code shown as Latin-1, behind a byte order mark, comes back as its bytes.
      {"LatinGarbageIsKoreanBytes", IncomingForm::Bytes, "\xEF\xBB\xBF\xC2\xB0\xC2\xA1",
       "\xB0\xA1", 0},
      {"KnownUnicodeTextAsItReads", IncomingForm::UnicodeText, "Fouch\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97",
       "Fouch? \xF9\xD3\xED\xAE", 1},
      {"KnownUnicodeBelowU0800", IncomingForm::UnicodeText, "\xD0\x9F", "\xAC\xB1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IncomingContext context = RoadContext(SpecialConversion::None, DocumentCode::Ks);
    // The form tells the road what the caller knows of the input. It decides between reading
    // doubtful bytes as Korean code and taking them as Unicode without question.
    context.form = c.form;
    const IncomingConversion result = TakeIncomingRoad(c.input, context);
    EXPECT_EQ(MadeText(result), c.expected);
    EXPECT_TRUE(result.cameAsUtf8);
    EXPECT_EQ(result.unfitCharacters, c.unfit);
  }
}

// A caller that writes UTF-8 wants no detour through KS Code, which would turn the emoji into "?".
// The road then hands the text on as UTF-8 and says so in the form of the result, which the caller
// has to look at before it reads the bytes as Korean code.
TEST(IncomingRoad, UnicodeTextKeptForAWriterOfUtf8) {
  IncomingContext context = RoadContext(SpecialConversion::None, DocumentCode::Ks);
  context.unicodeTarget = UnicodeTarget::KeptAsUtf8;
  // A byte order mark, a syllable, an emoji and the syllable U+B620, which KS Code holds only as
  // an extension pair. The mark is part of what comes back, since the lent bytes are returned as
  // they came.
  const Text utf8 = "\xEF\xBB\xBF\xED\x95\x9C \xF0\x9F\x98\x80 \xEB\x98\xA0";
  const IncomingConversion borrowed = TakeIncomingRoad(
      TextView(utf8), context, RoadRequest{.end = RoadEnd::CodeOfKind});
  EXPECT_EQ(borrowed.form, IncomingResultForm::KeptAsUtf8);
  EXPECT_TRUE(IsIncomingAsItCame(borrowed));
  // No Korean code was made of the text, so there is no kind to name and no character that failed
  // to fit, although it does hold Hangul and an emoji.
  EXPECT_EQ(borrowed.kind, KoreanCode::None);
  EXPECT_EQ(borrowed.unfitCharacters, 0u);
  // After a special conversion the text is the road's own.
  context.conversionMode = SpecialConversion::QuotedPrintable;
  // Decoding the escapes makes new bytes that exist nowhere in the input, so the result has to
  // hold a Text, even though it too stays UTF-8.
  const IncomingConversion decoded = TakeIncomingRoad(Text("=ED=95=9C=F0=9F=98=80"), context);
  EXPECT_EQ(decoded.form, IncomingResultForm::KeptAsUtf8);
  EXPECT_EQ(MadeText(decoded), "\xED\x95\x9C\xF0\x9F\x98\x80");
  // KS Code is no Unicode text and goes on as before.
  const IncomingConversion ks = TakeIncomingRoad(Text("\xB0\xA1"), context = RoadContext(
                                                    SpecialConversion::None, DocumentCode::Ks));
  EXPECT_EQ(ks.form, IncomingResultForm::KoreanCode);
}

// UTF-8 that needs nothing but its KS Code is left to the caller, with what the road would have
// found: the KS Code it converts to, with the count of "?" added, is the text the road makes.
// Any other takes the whole road.
TEST(IncomingRoad, BorrowedUtf8IsLeftToConvertWhenNothingElseIsLeft) {
  // The last field says whether the road may stop early and leave the conversion to the caller. It
  // is false where a later or earlier step has to work on the converted bytes: shift codes, a
  // designator, Japanese text without kana, joined lines or the Shift-JIS table.
  const struct {
    const char* name;
    SpecialConversion mode;
    IncomingForm form;
    Text input;
    bool left;
  } cases[] = {
      {"Hangul", SpecialConversion::None, IncomingForm::Bytes, "\xEA\xB0\x80 A\r\n", true},
      {"AfterAByteOrderMark", SpecialConversion::None, IncomingForm::Bytes,
       "\xEF\xBB\xBF\xED\x95\x9C\xF0\x9F\x98\x80", true},
      // Every character past ASCII becomes "?": the text is no Korean to detection.
      {"OnlyQuestionMarksMade", SpecialConversion::None, IncomingForm::Bytes,
       "\xEA\xB0\x82 \xC3\xA9", true},
      {"KnownUnicodeWithoutHangul", SpecialConversion::None, IncomingForm::UnicodeText, "\xD0\x9F",
       true},
      // SO and ESC stay in the KS Code, where the ISO-2022-KR steps look for them.
      {"ShiftOut", SpecialConversion::None, IncomingForm::Bytes, "\xEA\xB0\x80\x0E", false},
      {"Designator", SpecialConversion::None, IncomingForm::Bytes, "\x1B$)C\xEA\xB0\x80", false},
      {"JapaneseWithoutKana", SpecialConversion::None, IncomingForm::Bytes,
       "\xE6\x97\xA5\xE6\x9C\xAC", false},
      {"NiftyJoinsLines", SpecialConversion::Nifty, IncomingForm::Bytes, "\xEA\xB0\x80\r\nA",
       false},
      {"ShiftJisTakesCp932", SpecialConversion::ShiftJis, IncomingForm::Bytes, "\xEA\xB0\x80",
       false},
  };
  TemporaryFolder folder;
  // The Shift-JIS case reads a table from disk, so one has to exist. The other cases get the same
  // path and have no use for it.
  const std::string convDat = folder.Write("conv.dat", ConvDatFixture().Content());
  for (const auto& c : cases) {
    // Each case expects the same answer for both codes, because RoadEnd::CodeOfKind stops before
    // the text is converted into the current code.
    for (const DocumentCode code : {DocumentCode::Ks, DocumentCode::ShiftKs}) {
      SCOPED_TRACE(testing::Message() << c.name << " into " << static_cast<int>(code));
      RecordingConversionPrompts prompts(true);
      IncomingContext context = RoadContext(c.mode, code, &prompts, convDat);
      context.form = c.form;
      const RoadRequest mayLeave{.end = RoadEnd::CodeOfKind,
                                 .utf8Converting = Utf8Converting::MayBeLeft};
      // The measure for the comparison: the same lent input without leave to stop early, so that
      // the road makes the KS text itself.
      const IncomingConversion onTheRoad = TakeIncomingRoad(
          TextView(c.input), context, RoadRequest{.end = RoadEnd::CodeOfKind});
      const IncomingConversion result = TakeIncomingRoad(TextView(c.input), context, mayLeave);
      // Stops the test on a mismatch, as the checks below would then compare results of two
      // different sorts.
      ASSERT_EQ(std::holds_alternative<Utf8LeftToConvert>(result.text), c.left);
      EXPECT_EQ(result.kind, onTheRoad.kind);
      EXPECT_EQ(result.cameAsUtf8, onTheRoad.cameAsUtf8);
      // Does the caller's share of the work and checks that it ends where the road would have. The
      // kind was compared above, so the early answer has to foretell what detection would say of
      // KS text that has not been made yet.
      if (c.left) {
        Text ks;
        // The byte order mark is taken off first because the road drops it as well. The converter
        // hands over the KS Code in pieces, and its result is the number of characters that became
        // "?".
        const std::optional<std::size_t> unfit = ConvertUtf8ToKs(
            WithoutByteOrderMark(c.input), [&](TextView piece) { ks.append(piece); });
        ASSERT_TRUE(unfit);
        EXPECT_EQ(ks, MadeText(onTheRoad));
        // The road's own count and the converter's are added, so a caller that finishes the work
        // must add them too and not replace one with the other.
        EXPECT_EQ(result.unfitCharacters + *unfit, onTheRoad.unfitCharacters);
      }
      // A text the road owns is never left.
      EXPECT_FALSE(std::holds_alternative<Utf8LeftToConvert>(
          TakeIncomingRoad(Text(c.input), context, mayLeave).text));
    }
  }
}

// 똠 (8C 63) and 녿 (86 EB) are CP949 extension pairs; 가 (B0 A1) and ㅌ (A4 BC) KS pairs.
TEST(IncomingRoad, Cp949ExtensionPairsOfKsTextBecomeQuestionMarksOutsideKsCode) {
  // ISO-2022-KR holds a KS pair with its high bits cleared, B0 A1 as 30 21. The same done to 8C 63
  // would give a first byte of 0C, a control code, so the pair becomes "?" outside a shifted run.
  // In Shift-KS the plain pair A4 BC still converts, to 82 BA. With KS as the current code the
  // bytes pass unchanged and nothing is counted.
  const Text cp949 = "\x8C\x63\xB0\xA1 \x86\xEB\xA4\xBC";
  const struct {
    const char* name;
    SpecialConversion mode;
    DocumentCode currentCode;
    Text input;
    Text expected;
    std::size_t unfit;
  } cases[] = {
      {"IntoShiftKs", SpecialConversion::None, DocumentCode::ShiftKs, cp949,
       "?\x88\x9F ?\x82\xBA", 2},
      {"IntoIso", SpecialConversion::None, DocumentCode::Iso2022Kr, cp949,
       "\x1B$)C\r\n?\x0E\x30\x21\x0F ?\x0E\x24\x3C\x0F", 2},
      {"KsCodeKeepsTheBytes", SpecialConversion::None, DocumentCode::Ks, cp949, cp949, 0},
      {"AfterQuotedPrintable", SpecialConversion::QuotedPrintable, DocumentCode::ShiftKs,
       "=8Cc=B0=A1", "?\x88\x9F", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IncomingContext context = RoadContext(c.mode, c.currentCode);
    const IncomingConversion owned = TakeIncomingRoad(c.input, context);
    EXPECT_EQ(MadeText(owned), c.expected);
    EXPECT_EQ(owned.kind, KoreanCode::Ks);
    EXPECT_EQ(owned.unfitCharacters, c.unfit);
    // The lent input must give the same text and count. Where the current code is KS no step has
    // to change it, so the result may be the mark for unchanged bytes.
    const IncomingConversion borrowed = TakeIncomingRoad(TextView(c.input), context);
    EXPECT_EQ(IsIncomingAsItCame(borrowed) ? c.input : MadeText(borrowed), c.expected);
    EXPECT_EQ(borrowed.unfitCharacters, c.unfit);
  }
}

// The faulty byte comes last, behind two pairs that would convert. The refusal still gives an
// empty text, and the question has been asked once by then, so the user may answer and be refused
// all the same.
TEST(IncomingRoad, SevenBitRefusesEightBitTextAfterTheQuestion) {
  RecordingConversionPrompts prompts(false);
  const IncomingContext context =
      RoadContext(SpecialConversion::SevenBit, DocumentCode::ShiftKs, &prompts);
  const IncomingConversion result = TakeIncomingRoad(Text("\x30\x21\r\n\x30\x21\x80"), context);
  EXPECT_EQ(result.refusal, IncomingRefusal::NotSevenBit);
  EXPECT_EQ(MadeText(result), "");
  EXPECT_EQ(prompts.questions, 1);
}

// This mode is stricter than DecodeQuotedPrintableBody, which takes lower-case hex: here "=b0"
// refuses the whole text. The refusal comes back in the result and is not thrown, so a caller has
// to check it before it uses the empty text.
TEST(IncomingRoad, QuotedPrintableRefusesLowerCaseHexWithoutAsking) {
  RecordingConversionPrompts prompts(true);
  const IncomingContext context =
      RoadContext(SpecialConversion::QuotedPrintable, DocumentCode::ShiftKs, &prompts);
  const IncomingConversion result = TakeIncomingRoad(Text("=b0=a1"), context);
  EXPECT_EQ(result.refusal, IncomingRefusal::NotQuotedPrintable);
  EXPECT_EQ(MadeText(result), "");
  EXPECT_EQ(prompts.questions, 0);
}

// Borrowed bytes are read into a new text a block at a time: a refusal far into them still
// gives nothing of what was made before it.
TEST(IncomingRoad, RefusalFarIntoBorrowedBytesGivesNoText) {
  // Three full blocks of harmless characters come before the fault, so output has been built up by
  // the time it is found. "0" passes as seven-bit text and "a" as quoted-printable.
  const struct {
    const char* name;
    SpecialConversion mode;
    Text input;
    IncomingRefusal refusal;
  } cases[] = {
      {"SevenBit", SpecialConversion::SevenBit, Text(3 * GrowingTextBlock, '0') + "\x80",
       IncomingRefusal::NotSevenBit},
      {"QuotedPrintable", SpecialConversion::QuotedPrintable,
       Text(3 * GrowingTextBlock, 'a') + "=b0", IncomingRefusal::NotQuotedPrintable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingConversionPrompts prompts(true);
    const IncomingConversion result =
        TakeIncomingRoad(TextView(c.input), RoadContext(c.mode, DocumentCode::ShiftKs, &prompts));
    // A refusal has to be told apart from an empty input, which also gives an empty text but has
    // the refusal None.
    EXPECT_EQ(result.refusal, c.refusal);
    EXPECT_EQ(MadeText(result), "");
    EXPECT_FALSE(IsIncomingAsItCame(result));
  }
}

// The pair F1 40 gets past detection as Shift-KS but cannot become KS Code. The 94 rows of KS are
// used up by the Shift-KS first bytes 81 to 9F and E0 to EF, so a first byte of F1 has no row to
// go to.
TEST(IncomingRoad, ShiftJisInputTakenForShiftKsFailsWithInvalidArgument) {
  const IncomingContext context = RoadContext(SpecialConversion::None, DocumentCode::Ks);
  EXPECT_EQ(ErrorNumberOf([&] { TakeIncomingRoad(Text("\x41\xF1\x40"), context); }),
            ErrInvalidArgument);
}

// The second B0 is a first byte without its partner, and the CR behind it cannot be a second byte.
// The road throws here and gives no text, not even the good pair before the fault.
TEST(IncomingRoad, KsPairBrokenByCrFailsWithInvalidArgument) {
  const IncomingContext context = RoadContext(SpecialConversion::None, DocumentCode::ShiftKs);
  EXPECT_EQ(ErrorNumberOf([&] { TakeIncomingRoad(Text("\xB0\xA1\xB0\r\n"), context); }),
            ErrInvalidArgument);
}

// The 7bit mode has to ask, so a null prompts pointer is a mistake of the calling code and not of
// the text. It gets its own error number and does not pass as a refusal.
TEST(IncomingRoad, SevenBitWithoutPromptsIsAnInternalError) {
  const IncomingContext context = RoadContext(SpecialConversion::SevenBit, DocumentCode::ShiftKs);
  EXPECT_EQ(ErrorNumberOf([&] { TakeIncomingRoad(Text("\x30\x21"), context); }), ErrInternal);
}

// A table in which 82 A0 becomes the Shift-KS character 88 9F and 82 A2 has no equivalent.
class ShiftJisRoad : public ::testing::Test {
 protected:
  // Has to be declared before the path below: members are initialized in the order of declaration,
  // and the path is made by writing a file into this folder.
  TemporaryFolder folder_;
  const std::string path_ =
      folder_.Write("conv.dat", ConvDatFixture()
                                    .Pair(0, "\x82\xA0", "\x88\x9F")
                                    .Pair(1, "\x82\xA2", "")
                                    .Content());
};

// Two steps follow each other: the table turns 82 A0 into Shift-KS 88 9F, and the current code KS
// turns that into B0 A1. The kind is ShiftKs because the text has that code when it leaves the
// table. Two characters lack an equivalent, and they share one report.
TEST_F(ShiftJisRoad, ConvertsThroughTheTableAndReportsNaOnce) {
  RecordingConversionPrompts prompts(true);
  const IncomingContext context =
      RoadContext(SpecialConversion::ShiftJis, DocumentCode::Ks, &prompts, path_);
  const IncomingConversion result = TakeIncomingRoad(Text("\x82\xA0\x82\xA2\x82\xA2\r\n"), context);
  EXPECT_EQ(MadeText(result), "\xB0\xA1<NA><NA>\r\n");
  EXPECT_EQ(result.kind, KoreanCode::ShiftKs);
  EXPECT_EQ(prompts.reports, 1);
  EXPECT_EQ(prompts.questions, 0);
}

// UTF-8 Japanese takes the table as the CP932 bytes Paste makes of it: あ (82 A0) and い
// (82 A2), and U+1F600, which CP932 lacks.
TEST_F(ShiftJisRoad, Utf8TakesTheTableAsCp932) {
  RecordingConversionPrompts prompts(true);
  const IncomingContext context =
      RoadContext(SpecialConversion::ShiftJis, DocumentCode::Ks, &prompts, path_);
  const IncomingConversion result =
      TakeIncomingRoad(Text("\xE3\x81\x82\xE3\x81\x84\xF0\x9F\x98\x80"), context);
  // Each character ends differently. U+3042 goes through 82 A0 and 88 9F to B0 A1, U+3044 becomes
  // 82 A2 and then <NA>, and the emoji is already "?" before the table is used.
  EXPECT_EQ(MadeText(result), "\xB0\xA1<NA>?");
  EXPECT_TRUE(result.cameAsUtf8);
  // Counts the emoji alone. A character that reaches the table and finds no equivalent shows as
  // <NA> and is not an unfit character.
  EXPECT_EQ(result.unfitCharacters, 1u);
}

// A pair the table left over that no Korean code holds ends the road, named with its place,
// where the Shift-KS text goes on into another code; Shift-KS keeps it as it came.
TEST_F(ShiftJisRoad, LeftOverPairEndsTheRoadOutOfShiftKsOnly) {
  // The pair F5 40 stands on the second line behind one good character. It starts at the third
  // byte of that line but is reported as column 2, so columns count characters, and both lines and
  // columns start at 1.
  const Text text = "\x82\xA0\r\n\x82\xA0\xF5\x40\x82\xA0";
  RecordingConversionPrompts prompts(true);
  for (const DocumentCode code : {DocumentCode::Ks, DocumentCode::Iso2022Kr}) {
    const IncomingContext context =
        RoadContext(SpecialConversion::ShiftJis, code, &prompts, path_);
    // Caught by hand and not through ErrorNumberOf, because the pair and its place are read from
    // the exception as well as the number.
    try {
      TakeIncomingRoad(text, context);
      // Reached when the road returns without throwing. Without this line such a run would pass
      // with none of the checks below made.
      ADD_FAILURE() << "no error";
    } catch (const LeftOverPairError& error) {
      EXPECT_EQ(error.number(), ErrInvalidArgument);
      EXPECT_EQ(error.pair().code, 0xF540u);
      EXPECT_EQ(error.pair().line, 2u);
      EXPECT_EQ(error.pair().column, 2u);
    }
  }
  // With Shift-KS as the current code there is no further conversion to fail, so F5 40 stays
  // between its converted neighbours and the road ends normally.
  const IncomingConversion kept = TakeIncomingRoad(
      text, RoadContext(SpecialConversion::ShiftJis, DocumentCode::ShiftKs, &prompts, path_));
  EXPECT_EQ(MadeText(kept), "\x88\x9F\r\n\x88\x9F\xF5\x40\x88\x9F");
  // The same pair outside the Shift-JIS mode fails as any broken pair does.
  EXPECT_EQ(ErrorNumberOf([&] {
              TakeIncomingRoad(Text("\x88\x9F\xF5\x40"),
                              RoadContext(SpecialConversion::None, DocumentCode::Ks, &prompts));
            }),
            ErrInvalidArgument);
}

// The path lies in the temporary folder, but no file of that name was written there. The road must
// report the missing table by its own number and not return the text unconverted.
TEST_F(ShiftJisRoad, MissingTableFailsWithFileNotFound) {
  RecordingConversionPrompts prompts(true);
  const IncomingContext context =
      RoadContext(SpecialConversion::ShiftJis, DocumentCode::ShiftKs, &prompts,
                  folder_.PathOf("missing.dat"));
  EXPECT_EQ(ErrorNumberOf([&] { TakeIncomingRoad(Text("\x82\xA0"), context); }), ErrFileNotFound);
}

// Stopping at detection leaves out the later steps, and two cases show it: A0 has not yet become a
// space, and the Nifty lines have not yet been joined. Special conversions and the decoding of
// ISO-2022-KR come earlier and are already done.
TEST(IncomingRoadUpToDetection, GivesTheTextDetectionSaw) {
  const struct {
    const char* name;
    SpecialConversion mode;
    Text input;
    Text expected;
    KoreanCode expectedKind;
  } cases[] = {
      {.name = "IsoIsDecodedAndLosesItsDesignator",
       .mode = SpecialConversion::None,
       .input = "\x1B$)C\r\n\x0E\x30\x21\x0F\xA0\r\n",
       .expected = "\xB0\xA1\xA0\r\n",
       .expectedKind = KoreanCode::Ks},
      {.name = "NiftyKeepsLineBreaks",
       .mode = SpecialConversion::Nifty,
       .input = "\xB0\xA1\r\n\xC7\xD1\r\n",
       .expected = "\xB0\xA1\r\n\xC7\xD1\r\n",
       .expectedKind = KoreanCode::Ks},
      {.name = "QuotedPrintableIsDecoded",
       .mode = SpecialConversion::QuotedPrintable,
       .input = "=88=9F",
       .expected = "\x88\x9F",
       .expectedKind = KoreanCode::ShiftKs},
      {.name = "AsciiIsNone",
       .mode = SpecialConversion::None,
       .input = "abc",
       .expected = "abc",
       .expectedKind = KoreanCode::None},
  };
  for (const auto& road : cases) {
    SCOPED_TRACE(road.name);
    // ISO-2022-KR as the current code makes a conversion that ran too far easy to see, since KS
    // and Shift-KS text would gain a designator line and shift codes. No prompts are passed, as
    // none of these modes asks a question.
    const IncomingContext context = RoadContext(road.mode, DocumentCode::Iso2022Kr);
    const IncomingConversion result =
        TakeIncomingRoad(road.input, context, RoadRequest{.end = RoadEnd::Detection});
    EXPECT_EQ(result.refusal, IncomingRefusal::None);
    EXPECT_EQ(MadeText(result), road.expected);
    EXPECT_EQ(result.kind, road.expectedKind);
  }
}

}  // namespace
}  // namespace tavelnor
