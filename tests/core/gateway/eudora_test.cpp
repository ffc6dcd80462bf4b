/*
 * Checks the table that gives bytes from 0x80 up their replacements, and the conversion that
 * applies it. The first test walks the table's 128 entries to prove its shape; the second converts
 * short texts, once from a view and once from a temporary copy, and expects the same result from
 * both.
 */
#include "core/gateway/eudora.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tavelnor {
namespace {

TEST(EudoraTable, ReplacementsAreExactlyTheKsByteRange) {
  std::set<unsigned char> replacements;
  std::vector<unsigned> empty;
  std::vector<unsigned> identities;
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const auto& entry = EudoraTable[byte - 0x80];
    if (!entry) {
      empty.push_back(byte);
      continue;
    }
    EXPECT_TRUE(replacements.insert(*entry).second) << "repeated " << unsigned(*entry);
    if (*entry == byte) identities.push_back(byte);
  }
  // 94 distinct values, none below 0xA1 or above 0xFE, fill that range without a gap, since 0xFE -
  // 0xA1 + 1 = 94. The three checks prove this only together.
  EXPECT_EQ(replacements.size(), 94u);
  EXPECT_EQ(*replacements.begin(), 0xA1);
  EXPECT_EQ(*replacements.rbegin(), 0xFE);
  EXPECT_EQ(empty, (std::vector<unsigned>{0xA5, 0xAA, 0xAD, 0xB0, 0xB3, 0xB6, 0xB7, 0xBA, 0xBD,
                                          0xC3, 0xC4, 0xC5, 0xC6, 0xC9, 0xCA, 0xCE, 0xD1, 0xD4,
                                          0xD8, 0xD9, 0xDA, 0xE2, 0xE3, 0xE4, 0xF0, 0xF5, 0xF6,
                                          0xF7, 0xF9, 0xFA, 0xFB, 0xFD, 0xFE, 0xFF}));
  EXPECT_EQ(identities, (std::vector<unsigned>{0xA2, 0xA3, 0xA9, 0xB1, 0xB5, 0xD7, 0xDE}));
}

struct EudoraCase {
  const char* name;
  Text text;
  Text converted;
};

// Each byte is looked up once: in A1 C1 the second byte becomes A1, which itself has the
// replacement B0, so a second pass would give B0 B0 instead of B0 A1.
TEST(ConvertEudora, ReplacesEachHighByteOnce) {
  const EudoraCase cases[] = {
      {"Empty", "", ""},
      {"AsciiUntouched", "abc\r\n\x7F", "abc\r\n\x7F"},
      {"MacintoshUmlauts", "\x80\x81", "\xC4\xC5"},
      {"EmptyEntriesStay", "\xFF\xA5", "\xFF\xA5"},
      {"AppliedOnceNotRepeated", "\xA1\xB0", "\xB0\xB0"},
      {"DoubleBytePairConvertedByteByByte", "\x88\x9F", "\xE0\xFC"},
      {"KsSyllableFromMacintoshBytes", "\xA1\xC1", "\xB0\xA1"},
      {"LastRow", "\xF1\xF8\xFC", "\xD2\xAF\xB8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Text converted = ConvertEudora(TextView(c.text));
    EXPECT_EQ(converted, c.converted);
    EXPECT_EQ(converted.size(), c.text.size());
    EXPECT_EQ(ConvertEudora(Text(c.text)), c.converted) << "in the text's own bytes";
  }
}

}  // namespace
}  // namespace tavelnor
