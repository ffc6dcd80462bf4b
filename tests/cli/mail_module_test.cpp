// The filter's mail module, which the program loads for --mime and --mbox only: found from the
// program's own folder, and refused with one line of reason when it cannot serve.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/mail_module_loader.h"
#include "tests/cli/filter_process.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

using Arguments = std::vector<std::string>;

const std::filesystem::path kCorpus = TAVELNOR_MAIL_CORPUS;

// A copy of the built program in bin/ of a fresh folder, where nothing else is.
class CopiedProgram {
 public:
  CopiedProgram() {
    std::filesystem::create_directories(folder_.path() / "bin");
    std::filesystem::copy_file(TAVELNOR_CONVERT_PATH, program());
    module_ = MailModulePath(folder_.PathOf("bin/"));
  }

  std::filesystem::path program() const { return folder_.path() / "bin/tavelnor-convert"; }
  // Where this copy looks for its mail module.
  const std::string& module() const { return module_; }

  void PlaceModule(const std::filesystem::path& builtModule) const {
    std::filesystem::create_directories(std::filesystem::path(module_).parent_path());
    std::filesystem::copy_file(builtModule, module_);
  }

 private:
  TemporaryFolder folder_;
  std::string module_;
};

TEST(MailModule, IsFoundFromTheProgramsFolderWhereverThatIs) {
  const CopiedProgram copy;
  EXPECT_TRUE(copy.module().starts_with(copy.program().parent_path().parent_path().string()));
  copy.PlaceModule(TAVELNOR_MAIL_MODULE_PATH);
  for (const Arguments& arguments :
       {Arguments{"--mime", "--to", "utf-8", (kCorpus / "euc-kr-base64.eml").string()},
        Arguments{"--mbox", "--jobs", "2", (kCorpus / "corpus.mbox").string()}}) {
    SCOPED_TRACE(arguments.front());
    const FilterRun built = RunFilterProcess(arguments, "");
    const FilterRun copied = RunFilterProcess(arguments, "", copy.program());
    EXPECT_EQ(copied.exitStatus, built.exitStatus);
    EXPECT_EQ(copied.out, built.out);
    EXPECT_EQ(copied.err, built.err);
    EXPECT_FALSE(copied.out.empty());
  }
}

// Every option a mail road takes crosses into the module: one lost on the way would leave the
// road its default.
TEST(MailModule, TheRoadsOptionsReachIt) {
  const std::string header = "From: a@example.com\r\nMIME-Version: 1.0\r\n"
                             "Content-Type: text/plain\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
  const struct {
    const char* name;
    Arguments arguments;
    std::string body;
    int exitStatus;
    std::string bodyOut;  // converted: the end of standard output
    std::string err;
  } cases[] = {
      // With Hangul only, "a" cannot start a character; without, it starts a pair.
      {"HangulOnly", {"--mode", "7bit", "--hangul-only", "--to", "ks"}, "a!!\r\n", 0,
       "\r\n\r\na!!\r\n", ""},
      {"NotHangulOnly", {"--mode", "7bit", "--no-hangul-only", "--to", "ks"}, "a!!\r\n", 0,
       "\r\n\r\n\xE2\xA3!\r\n", ""},
      {"TableFile", {"--mode", "shift-jis", "--conv-dat", "/nonexistent/conv.dat"},
       "\x82\xA0\r\n", 1, "",
       "tavelnor-convert: error 53: table file /nonexistent/conv.dat: No such file or directory\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Arguments arguments{"--mime"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    const FilterRun run = RunFilterProcess(arguments, header + row.body);
    EXPECT_EQ(run.exitStatus, row.exitStatus);
    if (row.exitStatus == 0) {
      EXPECT_THAT(run.out, testing::EndsWith(row.bodyOut));
    } else {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err, row.err);
  }
}

// A module that is missing, is not a shared object, or was built for another interface: one
// line naming it and the reason, nothing on standard output, exit status 1; the plain roads,
// which never load it, still work.
TEST(MailModule, OneThatCannotServeIsNamedWithItsReason) {
  const struct {
    const char* name;
    const char* placed;  // copied to where the module belongs; none: nothing is there
    std::string reason;
  } cases[] = {
      {"Missing", nullptr, "cannot open shared object file: No such file or directory"},
      {"NotASharedObject", TAVELNOR_MAIL_CORPUS "/euc-kr-base64.eml", "invalid ELF header"},
      {"OtherInterface", TAVELNOR_STALE_MAIL_MODULE_PATH,
       "it was built for another version of tavelnor-convert"},
  };
  const std::string message = ReadWholeFile(kCorpus / "euc-kr-base64.eml");
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const CopiedProgram copy;
    if (row.placed != nullptr) copy.PlaceModule(row.placed);
    const std::string report =
        "tavelnor-convert: cannot load the mail module " + copy.module() + ": " + row.reason + "\n";
    for (const char* mailOption : {"--mime", "--mbox"}) {
      SCOPED_TRACE(mailOption);
      const FilterRun run = RunFilterProcess({mailOption}, message, copy.program());
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, report);
    }
    const FilterRun plain = RunFilterProcess({"--to", "ks"}, "A\r\n", copy.program());
    EXPECT_EQ(plain.exitStatus, 0) << plain.err;
    EXPECT_EQ(plain.out, "A\r\n");
  }
}

}  // namespace
}  // namespace tavelnor
