// The filter on the mail corpus of tests/cli/mail: messages made by make_mail_corpus.py, and
// the outputs expected of them, read and checked by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/filter_process.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

using Arguments = std::vector<std::string>;

// The macro is a string literal that the build supplies, a path with no slash at its end. The
// inputs lie directly in this folder; the outputs that go with them lie in its subfolder
// "expected".
const std::filesystem::path kCorpus = TAVELNOR_MAIL_CORPUS;

std::string Message(const std::string& name) { return ReadWholeFile(kCorpus / name); }
std::string Expected(const std::string& name) { return ReadWholeFile(kCorpus / "expected" / name); }

const std::string kBrokenPairReport =
    "tavelnor-convert: message 5 (Message-ID <broken-pair@example.co.kr>) written as it came: "
    "error 5: the text seems to hold Japanese Shift-JIS text  to paste Japanese, use the "
    "Shift-JIS conversion (--mode shift-jis)\n";

TEST(MailCorpus, EachMessageGivesItsCheckedText) {
  const struct {
    const char* message;
    Arguments arguments;
    const char* expected;
  } cases[] = {
      {"euc-kr-base64.eml", {"--to", "utf-8"}, "euc-kr-base64.utf-8"},
      {"euc-kr-base64-crlf.eml", {"--to", "utf-8"}, "euc-kr-base64-crlf.utf-8"},
      {"ks-c-5601-qp.eml", {"--to", "utf-8"}, "ks-c-5601-qp.utf-8"},
      {"iso-2022-kr.eml", {"--to", "utf-8"}, "iso-2022-kr.utf-8"},
      {"utf-8-base64.eml", {"--to", "utf-8"}, "utf-8-base64.utf-8"},
      {"alternative.eml", {"--to", "utf-8"}, "alternative.utf-8"},
      {"attachment.eml", {"--to", "utf-8"}, "attachment.utf-8"},
      {"lying-label.eml", {"--to", "utf-8"}, "lying-label.utf-8"},
      {"raw-8bit.eml", {"--to", "utf-8"}, "raw-8bit.utf-8"},
      {"forwarded.eml", {"--to", "utf-8"}, "forwarded.utf-8"},
      {"from-lines.eml", {"--to", "utf-8"}, "from-lines.utf-8"},
      {"qp-broken-lines.eml", {"--mode", "nifty", "--to", "utf-8"}, "qp-broken-lines.nifty.utf-8"},
      // HTML alone, shown as the text it shows; a text attachment under its line; a signed
      // message's text read like any other.
      {"html-only.eml", {"--to", "utf-8"}, "html-only.utf-8"},
      {"text-attachment.eml", {"--to", "utf-8"}, "text-attachment.utf-8"},
      {"signed.eml", {"--to", "utf-8"}, "signed.utf-8"},
      // Rewritten: the structure and every other part kept, the text and the header words in
      // the output charset; a signed part as it came (its line on standard error below).
      {"attachment.eml", {"--rewrite", "--to", "utf-8"}, "attachment.rewrite.utf-8"},
      {"forwarded.eml", {"--rewrite", "--to", "iso-2022-kr"}, "forwarded.rewrite.iso-2022-kr"},
      {"raw-8bit.eml", {"--rewrite", "--to", "ks"}, "raw-8bit.rewrite.ks"},
      // KS Code in and out, byte for byte, and the other two codes.
      {"iso-2022-kr.eml", {"--to", "ks"}, "iso-2022-kr.ks"},
      {"euc-kr-base64.eml", {}, "euc-kr-base64.shift-ks"},
      {"ks-c-5601-qp.eml", {"--to", "iso-2022-kr"}, "ks-c-5601-qp.iso-2022-kr"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.message);
    Arguments arguments{"--mime"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    arguments.push_back((kCorpus / row.message).string());
    const FilterRun run = RunFilterProcess(arguments, "");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, Expected(row.expected));
    EXPECT_EQ(run.err, "");
  }
}

TEST(MailCorpus, SignedPartIsKeptWholeWithALine) {
  const FilterRun run =
      RunFilterProcess({"--mime", "--rewrite", "--to", "utf-8", (kCorpus / "signed.eml").string()}, "");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, Expected("signed.rewrite.utf-8"));
  EXPECT_EQ(run.err,
            "tavelnor-convert: body (multipart/signed): kept as it came, as changing it would "
            "break its signature or encryption\n");
}

// The message is written as far as its base64 goes, and the status says it is not whole.
TEST(MailCorpus, BrokenBase64IsReportedWithItsPart) {
  for (const Arguments& form : {Arguments{}, Arguments{"--rewrite"}}) {
    SCOPED_TRACE(form.empty() ? "reading view" : "rewrite");
    Arguments arguments{"--mime", "--to", "utf-8", (kCorpus / "broken-base64.eml").string()};
    arguments.insert(arguments.end(), form.begin(), form.end());
    const FilterRun run = RunFilterProcess(arguments, "");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.out.find("본문의 끝이 잘렸습니"), std::string::npos);
    EXPECT_NE(run.err.find("tavelnor-convert: message 1 (Message-ID <broken-base64@example.co.kr>): "
                           "part 1 (text/plain): its base64 is cut short; its last bytes are "
                           "lost\n"),
              std::string::npos)
        << run.err;
  }
  const FilterRun whole = RunFilterProcess({"--mime", "--to", "utf-8"}, Message("broken-base64.eml"));
  EXPECT_EQ(whole.out, Expected("broken-base64.utf-8"));
}

// In a folder the damaged message is written and named, the others go on, and the status is 1.
TEST(MailCorpus, FolderNamesTheDamagedMessage) {
  const std::string folder = "From a\n" + Message("broken-base64.eml") + "\nFrom b\n" +
                             Message("euc-kr-base64.eml");
  const FilterRun run = RunFilterProcess({"--mbox", "--rewrite", "--to", "utf-8"}, folder);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.out.find("\nFrom b\n"), std::string::npos);
  EXPECT_NE(run.err.find("tavelnor-convert: message 1 (Message-ID <broken-base64@example.co.kr>): "
                         "part 1 (text/plain): its base64 is cut short"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("message 2"), std::string::npos);
}

TEST(MailCorpus, FailingMessageWritesNothing) {
  const FilterRun run = RunFilterProcess({"--mime"}, Message("broken-pair.eml"));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "tavelnor-convert: error 5: the text seems to hold Japanese Shift-JIS text\n"
            "tavelnor-convert: to paste Japanese, use the Shift-JIS conversion (--mode "
            "shift-jis)\n");
}

// A body mode the body does not fit is the road's refusal, with its own message.
TEST(MailCorpus, RefusedBodyIsTheMessagesFailure) {
  const FilterRun run = RunFilterProcess({"--mime", "--mode", "7bit"}, Message("lying-label.eml"));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tavelnor-convert: the text is not 7bit\n");
}

// Standard input to standard output through a pipe, as under Hadoop Streaming or GNU
// parallel; the failing message is written as it came and the folder goes on.
TEST(MailCorpus, FolderThroughAPipeInOrderWhateverTheJobs) {
  for (const char* jobs : {"1", "3", "16"}) {
    SCOPED_TRACE(jobs);
    // The program's path is spelled out only because the kind of input comes after it in the
    // parameter list.
    const FilterRun run = RunFilterProcess({"--mbox", "--jobs", jobs}, Message("corpus.mbox"),
                                           TAVELNOR_CONVERT_PATH, FilterInput::Pipe);
    // One failing message is enough for status 1, although the whole folder has been written.
    EXPECT_EQ(run.exitStatus, 1);
    // Compared inside EXPECT_TRUE so that a failure prints the output once, as it is, and not as
    // an escaped string.
    EXPECT_TRUE(run.out == Expected("corpus.shift-ks")) << run.out;
    EXPECT_EQ(run.err, kBrokenPairReport);
  }
}

TEST(MailCorpus, FolderIntoUtf8ReportsUnmappedUnitsPerMessage) {
  const FilterRun run =
      RunFilterProcess({"--mbox", "--to", "utf-8", (kCorpus / "corpus.mbox").string()}, "");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, Expected("corpus.utf-8"));
  EXPECT_EQ(run.err,
            "tavelnor-convert: message 5 (Message-ID <broken-pair@example.co.kr>): 1 unit(s) "
            "without a Unicode mapping became U+FFFD; the first at byte offset 261 of the "
            "message as written\n");
}

// Each notice names its message, by number and Message-ID or the lack of one.
TEST(MailCorpus, FolderReportsQuestionMarksPerMessage) {
  const std::string folder =
      "From a\nMessage-ID: <one@example.kr>\nContent-Type: text/plain; charset=UTF-8\n\n"
      "\xEA\xB0\x80\xF0\x9F\x98\x80\n\n"
      "From b\nContent-Type: text/plain; charset=UTF-8\n\n\xF0\x9F\x98\x80\xF0\x9F\x98\x80\n";
  const FilterRun run = RunFilterProcess({"--mbox", "--to", "ks"}, folder);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out,
            "From a\nMessage-ID: <one@example.kr>\nMIME-Version: 1.0\n"
            "Content-Type: text/plain; charset=euc-kr\nContent-Transfer-Encoding: 8bit\n\n"
            "\xB0\xA1?\n\nFrom b\nMIME-Version: 1.0\n"
            "Content-Type: text/plain; charset=euc-kr\nContent-Transfer-Encoding: 7bit\n\n??\n\n");
  EXPECT_EQ(run.err,
            "tavelnor-convert: message 1 (Message-ID <one@example.kr>): 1 character(s) could "
            "not be converted and were replaced with \"?\"\n"
            "tavelnor-convert: message 2 (no Message-ID): 2 character(s) could not be "
            "converted and were replaced with \"?\"\n");
}

// Many more messages than are ever in flight, on many threads: the order of the folder holds.
TEST(MailCorpus, LargeFolderKeepsItsOrder) {
  const std::string folder = Message("corpus.mbox");
  const std::string expected = Expected("corpus.utf-8");
  std::string large;
  std::string largeExpected;
  // The copies can simply be joined because a "From " line starts a message only after an empty
  // line; corpus.mbox has to end with one for this to hold.
  for (int copy = 0; copy < 300; ++copy) {
    large += folder;
    largeExpected += expected;
  }
  const FilterRun run = RunFilterProcess({"--mbox", "--jobs", "8", "--to", "utf-8"}, large,
                                         TAVELNOR_CONVERT_PATH, FilterInput::Pipe);
  EXPECT_EQ(run.exitStatus, 0);
  // Only the size is printed on failure, as 300 folders of text would bury the report. Standard
  // error is not compared: the notice for message 5 comes back in each copy under another number.
  EXPECT_TRUE(run.out == largeExpected) << "output of " << run.out.size() << " bytes differs";
}

// Redrawn over itself: each line starts at the left edge and erases what the last one left.
TEST(MailCorpus, ProgressLineOnlyOnATerminal) {
  std::string large;
  for (int copy = 0; copy < 20; ++copy) large += Message("corpus.mbox");
  // A regular file has a known size, and the time left is shown only when the size is known;
  // through a pipe the " left" looked for below would be missing.
  const FilterRun run = RunFilterProcess({"--mbox", "--jobs", "1", "--to", "ks"}, large,
                                         TAVELNOR_CONVERT_PATH, FilterInput::File,
                                         FilterErrors::Terminal);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.err.find("\r"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" messages, "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" left\x1b[K"), std::string::npos) << run.err;
  // The last thing written clears the line, so no progress text remains on the terminal after the
  // run.
  EXPECT_TRUE(run.err.ends_with("\r\x1b[K")) << run.err;
}

TEST(MailCorpus, EmptyFolderIsNoMessage) {
  // Input without a single byte counts as a folder of no messages and succeeds.
  const FilterRun run = RunFilterProcess({"--mbox"}, "");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST(MailCorpus, MissingFolderIsReported) {
  const FilterRun run = RunFilterProcess({"--mbox", "/nonexistent/mbox"}, "");
  // A folder that cannot be read gives status 1, like a failed conversion; status 2 is kept for
  // the command line errors below.
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "tavelnor-convert: cannot read /nonexistent/mbox: No such file or directory\n");
}

TEST(MailCorpus, OptionsThatDoNotGoWithMailAreUsageErrors) {
  const struct {
    const char* name;
    Arguments arguments;
    std::string reason;
  } cases[] = {
      {"FromWithMime", {"--mime", "--from", "ks"}, "--from cannot be combined with --mime or --mbox"},
      {"DetectWithMbox", {"--mbox", "--detect"}, "--detect cannot be combined with --mime or --mbox"},
      {"JobsWithoutMbox", {"--mime", "--jobs", "2"}, "--jobs is taken with --mbox or --maildir only"},
      {"IntoWithoutFolder", {"--into", "out/"}, "--into is taken with --mbox or --maildir only"},
      {"MaildirWithFile", {"--maildir", "in", "file"},
       "--maildir names the input: no input file can be given beside it"},
      {"NoJobs", {"--mbox", "--jobs", "0"}, "invalid value for --jobs: 0"},
      {"JobsNotANumber", {"--mbox", "--jobs=2x"}, "invalid value for --jobs: 2x"},
      {"MboxTakesNoValue", {"--mbox=yes"}, "no value is taken by --mbox"},
      {"RewriteWithoutMail", {"--rewrite", "--to", "utf-8"},
       "--rewrite is taken with --mime or --mbox only"},
      // Shift-KS has no charset name in mail, and it is the default code.
      {"RewriteIntoShiftKs", {"--mbox", "--rewrite"},
       "--rewrite writes a charset that MIME names: --to utf-8, ks or iso-2022-kr"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const FilterRun run = RunFilterProcess(row.arguments, Message("corpus.mbox"));
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tavelnor-convert: " + row.reason +
                           "\ntavelnor-convert: Try 'tavelnor-convert --help'.\n");
  }
}

}  // namespace
}  // namespace tavelnor
