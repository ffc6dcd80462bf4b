#include "core/incoming_road_pieces.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "core/gateway/eudora.h"
#include "core/gateway/quoted_printable.h"
#include "core/korean/korean_code_detection.h"
#include "core/text/growing_text.h"
#include "core/unicode/utf8.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

// Gives `text` to `take` cut at `cut`, then the rest in pieces of `size` bytes.
template <typename Take>
void GiveInPieces(TextView text, std::size_t cut, std::size_t size, Take take) {
  take(text.substr(0, cut));
  for (std::size_t start = cut; start < text.size(); start += size) {
    take(text.substr(start, size));
  }
}

// Texts whose validity as UTF-8 no cut can hide: none ends in a character cut short.
const char* const Utf8Texts[] = {
    "",
    "plain mail",
    "\xED\x95\x9C\xEA\xB8\x80 text",  // Hangul in UTF-8
    "\xEF\xBB\xBF\xC3\xA9",           // byte order mark, then U+00E9
    "\xF0\x9F\x98\x80!",              // a four-byte character
    "\xB0\xA1\xB0\xA2",               // KS Code
    "ab\x82\xA0",                     // Shift-KS
    "\xC0\xAF",                       // an overlong form
    "\xED\xA0\x80",                   // a surrogate
    "\xE0\xA0 x",                     // a character cut short by a space
    "\xC3\xA9\xC3",                   // ... and by the end of the text
};

TEST(Utf8Validity, PiecesAnswerAsTheWholeTextAtEveryCut) {
  for (const TextView text : Utf8Texts) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    // A character cut short by the end of the text errs towards valid.
    const bool expected = IsValidUtf8(text) || text == "\xC3\xA9\xC3";
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      for (std::size_t size = 1; size <= 5; ++size) {
        Utf8Validity validity;
        GiveInPieces(text, cut, size, [&](TextView piece) { validity.Take(piece); });
        EXPECT_EQ(validity.MayBeValid(), expected) << "cut " << cut << ", pieces of " << size;
      }
    }
  }
}

TEST(DecodedTextFacts, PiecesShowTheKindAndUtf8OfTheWholeTextAtEveryCut) {
  const char* const texts[] = {
      "", "ascii only", "\xB0\xA1 KS", "\x82\xA0\x82\xA1 Shift-KS then \xB0\xA1",
      "\x81\xA1",  // a Shift-KS pair whose second byte alone would be KS
      "\xFC", "\xED\x95\x9C UTF-8", "\xC3\xA9 two-byte UTF-8",
  };
  for (const TextView text : texts) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      for (std::size_t size = 1; size <= 3; ++size) {
        DecodedTextFacts facts;
        GiveInPieces(text, cut, size, [&](TextView piece) { facts.Take(piece); });
        const bool showedKs = facts.ShowKsText();
        EXPECT_EQ(facts.MayBeUtf8(), HoldsEightBitByte(text) && IsValidUtf8(text));
        EXPECT_EQ(facts.Kind(), DetectKoreanCode(text));
        if (showedKs) {
          EXPECT_EQ(DetectKoreanCode(text), KoreanCode::Ks);
        }
      }
    }
  }
}

struct Written {
  std::optional<IncomingConversion> road;
  Text text;
  int questions = 0;
};

Written TakeInPieces(TextView input, SpecialConversion mode, DocumentCode code) {
  RecordingConversionPrompts prompts(true);
  const IncomingContext context{
      .conversionMode = mode, .currentCode = code, .convDatPath = {}, .prompts = &prompts};
  Written written;
  written.road = TakeRoadInPieces(input, context, RoadRequest{.end = RoadEnd::CodeOfKind},
                                  [&](TextView piece) { written.text.append(piece); });
  written.questions = prompts.questions;
  return written;
}

// The text of the whole road short of its code conversion.
Text WholeRoadText(TextView input, SpecialConversion mode, DocumentCode code) {
  RecordingConversionPrompts prompts(true);
  const IncomingContext context{
      .conversionMode = mode, .currentCode = code, .convDatPath = {}, .prompts = &prompts};
  const IncomingConversion whole =
      TakeIncomingRoad(Text(input), context, RoadRequest{.end = RoadEnd::CodeOfKind});
  return std::get<Text>(whole.text);
}

// KS mail several pieces long in each special form, with 0xA0 for a space, an escape cut at
// every place a piece can end, and a text of no Korean.
TEST(TakeRoadInPieces, WritesWhatTheWholeRoadMakesAcrossPieces) {
  Text ks;
  while (ks.size() < 3 * TextPieceBlock) ks += "\xB0\xA1\xB0\xA2\xA0\xC7\xD1 mail\r\n";
  Text qp;
  for (const char byte : ks) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      qp += byte;
    } else {
      qp += '=';
      qp += "0123456789ABCDEF"[value >> 4];
      qp += "0123456789ABCDEF"[value & 0xF];
    }
    if (qp.size() % 75 == 0) qp += "=\r\n";
  }
  Text sevenBit(ks);
  for (char& byte : sevenBit) byte = static_cast<char>(byte & 0x7F);
  const Text eudora(ks);  // KS bytes stay KS-like through the table: its kind is Ks too

  const struct {
    const char* name;
    SpecialConversion mode;
    Text input;
  } cases[] = {
      {"QuotedPrintable", SpecialConversion::QuotedPrintable, qp},
      {"QuotedPrintableShifted", SpecialConversion::QuotedPrintable, "x" + qp},
      {"QuotedPrintableShiftedTwice", SpecialConversion::QuotedPrintable, "xy" + qp},
      {"SevenBit", SpecialConversion::SevenBit, sevenBit},
      {"SevenBitShifted", SpecialConversion::SevenBit, "x" + sevenBit},
      {"Eudora", SpecialConversion::Eudora, eudora},
      {"NoKorean", SpecialConversion::QuotedPrintable, Text(2 * TextPieceBlock + 5, 'a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Written written = TakeInPieces(c.input, c.mode, DocumentCode::Ks);
    EXPECT_FALSE(written.road.has_value());
    EXPECT_EQ(written.text, WholeRoadText(c.input, c.mode, DocumentCode::Ks));
    EXPECT_EQ(written.questions, c.mode == SpecialConversion::SevenBit ? 1 : 0);
  }
}

TEST(TakeRoadInPieces, RefusesFarIntoTheTextWithNothingWritten) {
  const struct {
    const char* name;
    SpecialConversion mode;
    Text input;
    IncomingRefusal refusal;
    int questions;
  } cases[] = {
      {"SevenBit", SpecialConversion::SevenBit, Text(3 * TextPieceBlock, '0') + "\x80",
       IncomingRefusal::NotSevenBit, 1},
      {"QuotedPrintable", SpecialConversion::QuotedPrintable,
       Text(3 * TextPieceBlock, 'a') + "=b0", IncomingRefusal::NotQuotedPrintable, 0},
      {"DoubleByte", SpecialConversion::QuotedPrintable,
       Text(3 * TextPieceBlock, 'a') + "\x82\xA0", IncomingRefusal::NotQuotedPrintable, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Written written = TakeInPieces(c.input, c.mode, DocumentCode::Ks);
    ASSERT_TRUE(written.road.has_value());
    EXPECT_EQ(written.road->refusal, c.refusal);
    EXPECT_EQ(written.text, "");
    EXPECT_EQ(written.questions, c.questions);
  }
}

// What the steps after the special conversion must see whole goes the whole road, unwritten,
// with the 7bit question asked once.
TEST(TakeRoadInPieces, LeavesToTheWholeRoadWhatItMustSeeWhole) {
  const Text far(2 * TextPieceBlock, 'a');
  const struct {
    const char* name;
    SpecialConversion mode;
    Text input;
    DocumentCode code;
  } cases[] = {
      {"DesignatorFarIn", SpecialConversion::Eudora, far + "\x1B$)C\r\n", DocumentCode::Ks},
      {"EscapedShiftOut", SpecialConversion::QuotedPrintable, far + "=0E\x21\x21=0F",
       DocumentCode::Ks},
      {"Utf8", SpecialConversion::QuotedPrintable, "=ED=95=9C", DocumentCode::Ks},
      {"KsIntoShiftKs", SpecialConversion::Eudora, "\xB0\xA1", DocumentCode::ShiftKs},
      {"ShiftKsIntoKs", SpecialConversion::QuotedPrintable, "=82=A0", DocumentCode::Ks},
      {"Empty", SpecialConversion::SevenBit, "", DocumentCode::Ks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Written written = TakeInPieces(c.input, c.mode, c.code);
    ASSERT_TRUE(written.road.has_value());
    EXPECT_EQ(written.text, "");
    EXPECT_EQ(written.questions, c.mode == SpecialConversion::SevenBit ? 1 : 0);
  }
}

}  // namespace
}  // namespace tavelnor
