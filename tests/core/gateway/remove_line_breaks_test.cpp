#include "core/gateway/remove_line_breaks.h"

#include <gtest/gtest.h>

#include <random>

#include "core/text/growing_text.h"
#include "tests/reference/remove_line_breaks_reference.h"

namespace tavelnor {
namespace {

struct LineBreakCase {
  const char* name;
  Text text;
  Text joined;
};

TEST(RemoveLineBreaks, RemovesEveryCrLfPair) {
  const LineBreakCase cases[] = {
      {"Empty", "", ""},
      {"TwoLines", "abc\r\ndef\r\n", "abcdef"},
      {"PairFormedByRemoval", "\r\r\n\n", ""},
      {"NestedPairs", "a\r\r\r\n\n\nb", "ab"},
      {"LoneLfStays", "a\nb", "a\nb"},
      {"LoneCrStays", "a\rb", "a\rb"},
      {"LfCrIsNoPair", "\n\r", "\n\r"},
      {"CrLeftOverBeforeText", "\r\r\nx", "\rx"},
      {"NoLineBreaks", "no breaks", "no breaks"},
      {"DoubleByteKept", "\x88\x9F\r\n\x88\x9F", "\x88\x9F\x88\x9F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RemoveLineBreaks(TextView(c.text)), c.joined);
    EXPECT_EQ(RemoveLineBreaks(Text(c.text)), c.joined) << "in the text's own bytes";
  }
}

// A new text is made a block at a time: pairs, also those a removal forms, are found across the
// blocks' boundaries.
TEST(RemoveLineBreaks, PairsAcrossTheBlocksOfANewText) {
  for (std::size_t before = GrowingTextBlock - 3; before <= GrowingTextBlock + 1; ++before) {
    SCOPED_TRACE(before);
    const Text text = Text(before, 'a') + "\r\r\n\nb\r\n" + Text(GrowingTextBlock, 'c');
    EXPECT_EQ(RemoveLineBreaks(TextView(text)),
              Text(before, 'a') + "b" + Text(GrowingTextBlock, 'c'));
  }
}

TEST(RemoveLineBreaks, AgreesWithRepeatedSearchFromTheBeginning) {
  constexpr unsigned Seed = 20240611;
  std::mt19937 random(Seed);
  const char alphabet[] = {'\r', '\r', '\n', '\n', 'a'};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
  std::uniform_int_distribution<std::size_t> length(0, 40);
  for (int round = 0; round < 5000; ++round) {
    Text text;
    for (std::size_t n = length(random); n > 0; --n) text.push_back(alphabet[pick(random)]);
    ASSERT_EQ(RemoveLineBreaks(text), reference::RemoveLineBreaks(text))
        << "seed " << Seed << ", round " << round;
  }
}

// The text cut into pieces of `size` bytes, each given to a LineBreakRemover.
Text JoinedInPieces(TextView text, std::size_t size) {
  Text joined;
  const TextSink write = [&](TextView piece) {
    EXPECT_FALSE(piece.empty());
    joined.append(piece);
  };
  LineBreakRemover remover(write);
  for (std::size_t start = 0; start < text.size(); start += size) {
    remover.Take(text.substr(start, size));
  }
  remover.Finish();
  return joined;
}

TEST(LineBreakRemover, PiecesJoinToTheWholeTextsResult) {
  // Runs of CR and LF cut anywhere, pairs that removals form across the cuts among them.
  constexpr unsigned Seed = 20270102;
  std::mt19937 random(Seed);
  const char alphabet[] = {'\r', '\r', '\n', '\n', 'a'};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
  std::uniform_int_distribution<std::size_t> length(0, 40);
  for (int round = 0; round < 3000; ++round) {
    Text text;
    for (std::size_t n = length(random); n > 0; --n) text.push_back(alphabet[pick(random)]);
    const Text whole = RemoveLineBreaks(TextView(text));
    for (std::size_t size = 1; size <= 5; ++size) {
      ASSERT_EQ(JoinedInPieces(text, size), whole)
          << "seed " << Seed << ", round " << round << ", pieces of " << size;
    }
  }
  // A long run of CRs that LFs in later pieces take away one by one.
  const Text crs = Text(10000, '\r') + Text(10000, '\n') + "a";
  EXPECT_EQ(JoinedInPieces(crs, 7), "a");
}

}  // namespace
}  // namespace tavelnor
