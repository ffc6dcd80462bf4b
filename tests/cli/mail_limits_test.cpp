// Mail that reaches the limits of what is read: encoded words longer than mail allows, a header
// block past 1 MiB, and parts nested deeper than the parser reads. Each is said, never lost
// quietly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/filter_process.h"

namespace tavelnor {
namespace {

using Arguments = std::vector<std::string>;

// A word of 75 characters is a word; one of 76 is text as it came.
TEST(MailLimits, EncodedWordsLongerThanMailAllowsAreText) {
  const std::string longest = "=?UTF-8?Q?" + std::string(63, 'a') + "?=";
  const std::string tooLong = "=?UTF-8?Q?" + std::string(64, 'a') + "?=";
  ASSERT_EQ(longest.size(), 75u);
  const FilterRun run = RunFilterProcess(
      {"--mime", "--to", "utf-8"},
      "Subject: " + longest + "\nComments: " + tooLong + "\nMIME-Version: 1.0\n\nbody\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.out.find("Subject: " + std::string(63, 'a') + "\n"), std::string::npos);
  EXPECT_NE(run.out.find("Comments: " + tooLong + "\n"), std::string::npos);
}

// Starts of words that never close before "?=" far away are text, whatever their number: the
// shape that once took time growing with the square of the field.
TEST(MailLimits, ManyUnclosedStartsAreText) {
  std::string starts;
  for (int index = 0; index < 50000; ++index) starts += "=?a?B? x";
  const FilterRun run = RunFilterProcess({"--mime", "--to", "utf-8"},
                                         "Subject: " + starts + "?=\n\nbody\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out.substr(0, 9 + starts.size() + 3), "Subject: " + starts + "?=\n");
}

TEST(MailLimits, HeaderBlockPastOneMebibyteIsCutAndSaid) {
  std::string header = "From: a@example.kr\n";
  const std::string line = "X-Filler: " + std::string(1000, 'x') + "\n";
  while (header.size() < (std::size_t{1} << 20) + 5000) header += line;
  const std::size_t kept = header.rfind('\n', (std::size_t{1} << 20) - 1) + 1;
  const std::string message = header + "Subject: last\n\nthe body\n";
  for (const Arguments& form : {Arguments{}, Arguments{"--rewrite"}}) {
    Arguments arguments{"--mime", "--to", "utf-8"};
    arguments.insert(arguments.end(), form.begin(), form.end());
    const FilterRun run = RunFilterProcess(arguments, message);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out.find("Subject: last"), std::string::npos);
    EXPECT_TRUE(run.out.ends_with("\nthe body\n"));
    EXPECT_EQ(run.err, "tavelnor-convert: message 1 (no Message-ID): the header block is longer "
                       "than 1 MiB: its last " +
                           std::to_string(header.size() + 14 - kept) +
                           " bytes are left out\n");
  }
}

// A message that ends inside its header block, without a line break: the fields the rewrite
// adds stay fields of their own.
TEST(MailLimits, HeaderBlockWithoutItsLineBreakTakesTheNewFields) {
  const FilterRun run = RunFilterProcess({"--mime", "--rewrite", "--to", "utf-8"}, "Subject: x");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out,
            "Subject: x\nMIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n"
            "Content-Transfer-Encoding: 7bit\n");
}

std::string NestedMultiparts(int depth) {
  std::string message = "From: a@example.kr\nMIME-Version: 1.0\n";
  for (int level = 0; level < depth; ++level) {
    message += "Content-Type: multipart/mixed; boundary=\"b" + std::to_string(level) +
               "\"\n\n--b" + std::to_string(level) + "\n";
  }
  message += "Content-Type: text/plain\n\ninner text\n";
  for (int level = depth - 1; level >= 0; --level) message += "--b" + std::to_string(level) + "--\n";
  return message;
}

std::string NestedMessages(int depth) {
  std::string message = "From: a@example.kr\nMIME-Version: 1.0\n";
  for (int level = 0; level < depth; ++level) {
    message += "Content-Type: message/rfc822\n\nFrom: b@example.kr\nMIME-Version: 1.0\n";
  }
  return message + "Content-Type: text/plain\n\ninner text\n";
}

// The reading view says what it left out; the rewrite keeps those bytes as they came, and says
// that they are not converted. Either way the status is 1.
TEST(MailLimits, NestingPastTheParsersLimitsIsSaid) {
  const struct {
    std::string message;
    std::string line;
    std::string report;
  } cases[] = {
      {NestedMultiparts(1100),
       "[multipart/mixed; nested deeper than the mail parser reads: what it holds is left out]\n",
       "): part 1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1."},
      {NestedMessages(600),
       "[message/rfc822; nested deeper than the mail parser reads: what it holds is left out]\n",
       ".1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1 (message/rfc822): nested deeper"},
  };
  for (const auto& row : cases) {
    const FilterRun view = RunFilterProcess({"--mime", "--to", "utf-8"}, row.message);
    EXPECT_EQ(view.exitStatus, 1);
    EXPECT_NE(view.out.find(row.line), std::string::npos);
    EXPECT_EQ(view.out.find("inner text"), std::string::npos);
    EXPECT_NE(view.err.find(row.report), std::string::npos) << view.err.substr(0, 200);
    EXPECT_NE(view.err.find("what it holds is left out\n"), std::string::npos);
    const FilterRun rewrite = RunFilterProcess({"--mime", "--rewrite", "--to", "utf-8"}, row.message);
    EXPECT_EQ(rewrite.exitStatus, 1);
    EXPECT_EQ(rewrite.out, row.message);
    EXPECT_NE(rewrite.err.find("kept as it came, not converted"), std::string::npos);
  }
}

}  // namespace
}  // namespace tavelnor
