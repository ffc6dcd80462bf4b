#include "core/unicode/cp949_extension_pairs.h"

#include <gtest/gtest.h>

#include <random>

#include "core/text/parallel_ranges.h"
#include "tests/core/random_runs.h"
#include "tests/reference/cp949_extension_pairs_reference.h"

namespace tavelnor {
namespace {

struct Case {
  const char* name;
  Text ks;
  Text expected;
  std::size_t replaced;
};

// 똠 쌰 햏 뷁 are extension pairs (8C 63, 9B 58, C1 64, 94 EE); 가 and 한 KS pairs.
TEST(Cp949ExtensionPairs, EachBecomesOneQuestionMark) {
  const Case cases[] = {
      {"None", "\xB0\xA1 \xC7\xD1\r\nA", "\xB0\xA1 \xC7\xD1\r\nA", 0},
      {"LettersAndHighTrails", "\x8C\x63\x9B\x58\xC1\x64\x94\xEE", "????", 4},
      // Read as KS Code alone, EB A4 and BC C7 would pair and change both neighbours.
      {"BeforeKsPairs", "\x86\xEB\xA4\xBC\xC7\xE3", "?\xA4\xBC\xC7\xE3", 1},
      {"TakesTheFirstOfARun", "\x81\xA1\xB0\xA1\xB0", "?\xB0\xA1\xB0", 1},
      {"AfterAKsPair", "\xB0\xA1\xC1\x64", "\xB0\xA1?", 1},
      {"SecondOfAKsPairBeforeALetter", "\xB0\xC1\x64", "\xB0\xC1\x64", 0},
      {"PastTheLastLead", "\xC6\x53\xC7\x41\xC9\x41", "\xC6\x53\xC7\x41\xC9\x41", 0},
      {"LoneBytes", "\x80\x81 \xA0\xFF\xB0", "\x80\x81 \xA0\xFF\xB0", 0},
      {"FirstAndLast", "\x81\x41 \xC6\x52", "? ?", 2},
      {"AtTheEnd", "abc\xB0\xA1\xA0\xFE", "abc\xB0\xA1?", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KsWithoutExtensionPairs result = ReplaceCp949ExtensionPairs(c.ks);
    EXPECT_EQ(result.text, c.expected);
    EXPECT_EQ(result.replaced, c.replaced);
    const std::size_t first = c.replaced == 0 ? TextView::npos : c.expected.find('?');
    EXPECT_EQ(FindCp949ExtensionPair(c.ks), first);
  }
}

// Long runs of KS pairs, letters and lone high bytes around extension pairs end anywhere
// against the vectors the text is searched in; the result is that of the plain walk.
TEST(Cp949ExtensionPairs, AgreesWithThePlainWalkOnRandomRuns) {
  for (unsigned seed = 1; seed <= 600; ++seed) {
    std::mt19937 random(seed);
    const std::size_t maxLength = seed % 3 == 0 ? 12000 : 150;
    const Text ks = seed % 2 == 0 ? RandomRuns(random, maxLength,
                                               {{0xA1, 0xFE, 2}, {0x20, 0x7E}, {0x81, 0xC6, 1}})
                                  : RandomRuns(random, maxLength,
                                               {{0xA1, 0xFE, 2}, {0x41, 0x5A}, {0xA1, 0xFE}});
    const KsWithoutExtensionPairs expected = reference::ReplaceCp949ExtensionPairs(ks);
    const KsWithoutExtensionPairs result = ReplaceCp949ExtensionPairs(ks);
    ASSERT_TRUE(result.text == expected.text) << "the texts differ, seed " << seed;
    ASSERT_EQ(result.replaced, expected.replaced) << "seed " << seed;
    const std::size_t first = FindCp949ExtensionPair(ks);
    ASSERT_EQ(first == TextView::npos, expected.replaced == 0) << "seed " << seed;
    if (first != TextView::npos) {
      ASSERT_EQ(ReplaceCp949ExtensionPairs(ks.substr(0, first)).replaced, 0u) << "seed " << seed;
      ASSERT_TRUE(result.text.substr(0, first + 1) == ks.substr(0, first) + "?")
          << "the first is not the first, seed " << seed;
    }
  }
}

// A text long enough to be searched in ranges on several threads: the first extension pair is
// found in whichever range it stands, a range's first unit included, and none where none is,
// though a KS pair stands across each range's place that, cut there, would leave C1 64, an
// extension pair.
TEST(Cp949ExtensionPairs, LargeTextsGiveTheFirstPair) {
  const TextView line = "\xB0\xA1 abc\r\n";
  Text ks;
  while (ks.size() < ParallelTextSize + 2 * ParallelRangeSize) ks += line;
  for (std::size_t place = ParallelRangeSize; place < ks.size(); place += ParallelRangeSize) {
    ks.replace(place - 1, 4, "\xB0\xC1\x64 ");
  }
  EXPECT_EQ(reference::ReplaceCp949ExtensionPairs(ks).replaced, 0u);
  EXPECT_EQ(FindCp949ExtensionPair(ks), TextView::npos);
  for (const std::size_t place : {ParallelRangeSize + 3, ks.size() - 2 * line.size(), line.size()}) {
    SCOPED_TRACE(testing::Message() << "at " << place);
    Text withPair = ks;
    withPair.replace(place, 2, "\x8C\x63");
    EXPECT_EQ(reference::ReplaceCp949ExtensionPairs(withPair).text.find('?'), place);
    EXPECT_EQ(FindCp949ExtensionPair(withPair), place);
  }
}

}  // namespace
}  // namespace tavelnor
