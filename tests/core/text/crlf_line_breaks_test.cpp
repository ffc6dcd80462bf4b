/*
 * Checks the CR LF to LF conversion first on fixed texts and then on random ones, where a walk
 * over single bytes gives the expected result.
 */
#include "core/text/crlf_line_breaks.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/core/random_runs.h"

namespace tavelnor {
namespace {

// Every CR LF made LF, a byte at a time.
Text PlainLfLineBreaks(TextView text) {
  Text result;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A CR is dropped only directly before an LF. In "\r\r\n" the first CR sees another CR and
    // stays, the second is skipped, and "\r\n" remains.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    result += text[at];
  }
  return result;
}

TEST(WithLfLineBreaks, MakesEveryCrLfLfInTheTextsOwnBytes) {
  const struct {
    const char* name;
    Text text;
    Text expected;
  } cases[] = {
      {"Empty", "", ""},
      {"NoCrLf", "a\nb\rc", "a\nb\rc"},
      {"CrLfEverywhere", "\r\na\r\n\r\nb\r\n", "\na\n\nb\n"},
      {"CrBeforeCrLf", "a\r\r\nb", "a\r\nb"},
      {"CrAtTheEnd", "a\r\nb\r", "a\nb\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithLfLineBreaks(c.text), c.expected);
  }
  // The fixed seed repeats the same rounds, so a printed round number identifies its text.
  std::mt19937 random(20240522);
  for (int round = 0; round < 200; ++round) {
    const Text text = RandomRuns(random, 2000, {{'\r', '\r'}, {'\n', '\n'}, {'a', 'z'}});
    EXPECT_EQ(WithLfLineBreaks(text), PlainLfLineBreaks(text)) << round;
  }
}

}  // namespace
}  // namespace tavelnor
