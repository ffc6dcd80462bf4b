// The "conv.dat" that the build places next to the programs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "core/character.h"
#include "core/comma_separated_fields.h"
#include "core/conv_table.h"
#include "core/shift_jis_to_shift_ks.h"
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
  // 込 is a Japanese-made kanji, 国 a simplified form: neither is in KS X 1001.
  EXPECT_EQ(ConvertShiftJisToShiftKs("\x8D\x9E\x8D\x91", ShippedConvDat, prompts), "<NA><NA>");
  EXPECT_EQ(prompts.reports, 1);
}

}  // namespace
}  // namespace tavelnor
