// The "conv.dat" that the build places next to the programs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "core/korean/character.h"
#include "core/gateway/comma_separated_fields.h"
#include "core/gateway/conv_table.h"
#include "core/gateway/shift_jis_to_shift_ks.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

const std::string ShippedConvDat = TAVELNOR_BUILT_CONV_DAT;

// One valid double-byte character with a first byte 0x81-0x9F or 0xE0-0xEF: the shape of
// every source of the double-byte pairs and of every Shift-KS target.
bool IsDoubleByteBelowF0(TextView text) {
  return text.size() == 2 && IsValidDoubleByteCode(CharacterCodeAt(text, 0)) &&
         ByteAt(text, 0) <= 0xEF;
}

TEST(ShippedConvDat, HoldsExactlyTheTableShape) {
  std::ifstream file(ShippedConvDat, std::ios::binary);
  ASSERT_TRUE(file.is_open()) << ShippedConvDat;
  const Text content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<Text> fields;
  const std::optional<std::size_t> taken = ReadCommaSeparatedFields(
      content, ConvFields, [&](TextView field) { fields.emplace_back(field); });
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, content.size()) << "fields after the table";
  unsigned previous = 0;
  for (std::size_t pair = 0; pair < ConvPairs; ++pair) {
    SCOPED_TRACE(pair);
    const Text& source = fields[2 * pair];
    const Text& target = fields[2 * pair + 1];
    if (pair < ConvDoubleBytePairs) {
      ASSERT_TRUE(IsDoubleByteBelowF0(source));
      ASSERT_GT(CharacterCodeAt(source, 0), previous);
      previous = CharacterCodeAt(source, 0);
    } else {
      ASSERT_EQ(source, Text(1, static_cast<char>(0xA1 + pair - ConvDoubleBytePairs)));
    }
    EXPECT_TRUE(target.empty() || IsDoubleByteBelowF0(target)) << target;
  }
}

struct ShippedCase {
  const char* name;
  Text shiftJis;
  Text shiftKs;
};

TEST(ShippedConvDat, ConvertsCommonCharactersAndMergesMarks) {
  const ShippedCase cases[] = {
      {"HalfWidthKaVoicingIsGa", "\xB6\xDE", "\x86\x4B"},
      {"HalfWidthUVoicingIsVu", "\xB3\xDE", "\x86\x94"},
      {"HalfWidthHaSemiVoicingIsPa", "\xCA\xDF", "\x86\x70"},
      {"HiraganaA", "\x82\xA0", "\x85\xA0"},
      {"KatakanaA", "\x83\x41", "\x86\x41"},
      {"FullWidthLatinA", "\x82\x60", "\x82\x60"},
      {"IdeographicFullStop", "\x81\x42", "\x81\x42"},
      {"HalfWidthFullStop", "\xA1", "\x81\x42"},
      {"HalfWidthProlongedSoundIsHorizontalBar", "\xB0", "\x81\x49"},
      {"KatakanaMiddleDotIsMiddleDot", "\x81\x45", "\x81\x43"},
      {"VoicingMarkIsStandaloneMark", "\x81\x4A", "\x81\x67"},
      {"KanjiNihongo", "\x93\xFA\x96\x7B\x8C\xEA", "\xE6\xEB\x9E\xE0\xE3\x7D"},
      // ED 80 is U+FA10, a compatibility ideograph; KS has its canonical form 塚 (KS F5 C0).
      {"CompatibilityIdeographTakesItsCanonicalForm", "\xED\x80", "\xEB\x5F"},
      {"AsciiAndLineBreaks", "Mail\r\n", "Mail\r\n"},
  };
  RecordingConversionPrompts prompts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertShiftJisToShiftKs(c.shiftJis, ShippedConvDat, prompts), c.shiftKs);
  }
  EXPECT_EQ(prompts.reports, 0);
}

TEST(ShippedConvDat, KanjiThatKsLacksBecomesNa) {
  RecordingConversionPrompts prompts;
  // 込 is a Japanese-made kanji; 実 a new form that Unicode's variant data ties to no other; 咲
  // "bloom" is tied to 笑 "laugh", which is no form of it in Japanese.
  EXPECT_EQ(ConvertShiftJisToShiftKs("\x8D\x9E\x8E\xC0\x8D\xE7", ShippedConvDat, prompts),
            "<NA><NA><NA>");
  EXPECT_EQ(prompts.reports, 1);
}

// A new or other form of a kanji that KS X 1001 lacks becomes the one form it holds among the
// character's variants; Windows' duplicate pairs become what their twins become.
TEST(ShippedConvDat, KanjiTakeTheirTraditionalFormsAndDuplicatesTheirTwins) {
  const struct {
    const char* name;
    Text shiftJis;
    Text twin;
    Text shiftKs;
  } cases[] = {
      // 来 会 国 become 來 會 國.
      {"NewFormRai", "\x97\x88", "\x97\x88", "\x9B\x6D"},
      {"NewFormKai", "\x89\xEF", "\x89\xEF", "\xEE\xE3"},
      {"SimplifiedKoku", "\x8D\x91", "\x8D\x91", "\x98\x6F"},
      // 山﨑: 山 and the IBM kanji 﨑, whose NEC-selected twin is ED 95. Of its several
      // variants that KS holds (崎 埼 ...), one is marked the same character: 崎.
      {"YamasakiWithIbmKanji", "\x8E\x52\xFA\xB1", "\x8E\x52\xED\x95", "\xE0\x42\x98\xF6"},
      // 髙, the IBM kanji FB FC (NEC-selected EE E0), becomes 高.
      {"IbmTaka", "\xFB\xFC", "\xEE\xE0", "\x97\x73"},
      // ⅰ, IBM FA 40 (NEC-selected EE EF), is KS's small Roman numeral one.
      {"IbmSmallRomanNumeralOne", "\xFA\x40", "\xEE\xEF", "\x83\x40"},
      // ∵ in the IBM rows (FA 5B) and in NEC row 13 (87 9A) is JIS X 0208's 81 E6.
      {"IbmBecause", "\xFA\x5B", "\x81\xE6", "\x81\x91"},
      {"NecRow13Because", "\x87\x9A", "\x81\xE6", "\x81\x91"},
  };
  RecordingConversionPrompts prompts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertShiftJisToShiftKs(c.shiftJis, ShippedConvDat, prompts), c.shiftKs);
    EXPECT_EQ(ConvertShiftJisToShiftKs(c.twin, ShippedConvDat, prompts), c.shiftKs);
  }
  EXPECT_EQ(prompts.reports, 0);
}

}  // namespace
}  // namespace tavelnor
