/*
 * Checks the two parts of parallel work on a text: running a function for every index, and cutting
 * the text into ranges that start only where a caller allows it.
 */
#include "core/text/parallel_ranges.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace tavelnor {
namespace {

TEST(ForEachInParallel, CallsEveryIndexOnceAndRethrowsTheLowestFailure) {
  // The counters are atomic because calls for different indexes may run at the same time.
  std::vector<std::atomic<int>> calls(100);
  ForEachInParallel(calls.size(), [&](std::size_t index) { ++calls[index]; });
  for (const std::atomic<int>& count : calls) EXPECT_EQ(count.load(), 1);

  try {
    ForEachInParallel(20, [](std::size_t index) {
      // Two calls fail, and 4 must come back even if 13 fails first in time.
      if (index == 13 || index == 4) throw std::runtime_error(std::to_string(index));
    });
    FAIL() << "no failure came back";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "4");
  }
}

TEST(CutIntoRanges, RangesMakeTheTextAndStartWhereAllowed) {
  Text text(3 * ParallelRangeSize + 100, 'a');
  // Ranges may start only after a line end; one is missing from the second range's place on.
  const std::size_t lineEnds[] = {ParallelRangeSize + 10, 3 * ParallelRangeSize + 50};
  for (const std::size_t at : lineEnds) text[at] = '\n';
  // Looks at the byte before `at`, so it must not be asked about place 0.
  const auto afterLineEnd = [&](std::size_t at) { return text[at - 1] == '\n'; };
  const std::vector<TextView> ranges = CutIntoRanges(text, afterLineEnd);
  // The length would allow a fourth range, but no start is allowed between the two line ends, so
  // the second range runs on to the last one.
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[0].data(), text.data());
  EXPECT_EQ(ranges[1].data(), text.data() + lineEnds[0] + 1);
  EXPECT_EQ(ranges[2].data(), text.data() + lineEnds[1] + 1);
  // Ranges that touch and sum to the text's size neither lose nor repeat a byte.
  std::size_t total = 0;
  for (std::size_t index = 0; index < ranges.size(); ++index) {
    if (index > 0) {
      EXPECT_EQ(ranges[index - 1].data() + ranges[index - 1].size(), ranges[index].data());
    }
    total += ranges[index].size();
  }
  EXPECT_EQ(total, text.size());

  // With no allowed start the text stays whole, and an empty text still gives one range.
  EXPECT_EQ(CutIntoRanges(text, [](std::size_t) { return false; }).size(), 1u);
  EXPECT_EQ(CutIntoRanges(TextView(), [](std::size_t) { return true; }).size(), 1u);
}

}  // namespace
}  // namespace tavelnor
