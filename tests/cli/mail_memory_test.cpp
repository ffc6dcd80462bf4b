// A large message through the filter as a child process: converted right, in memory of at most
// about twice its size however the road goes.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/unicode/ks_to_utf8.h"
#include "tests/cli/filter_process.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

#ifdef TAVELNOR_SANITIZED
// The sanitizers' shadow memory and quarantine make any bound on memory meaningless.
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif

// The most memory a message may take, as a multiple of its size.
constexpr double kMostMemoryPerMessageByte = 2.3;

// "한국어 메일의 본문입니다. Korean mail body." in KS Code, and "두 번째 글".
constexpr char kKsLine[] =
    "\xC7\xD1\xB1\xB9\xBE\xEE \xB8\xDE\xC0\xCF\xC0\xC7 \xBA\xBB\xB9\xAE\xC0\xD4\xB4\xCF\xB4\xD9."
    " Korean mail body.\r\n";
constexpr char kSecondKs[] = "\xB5\xCE \xB9\xF8\xC2\xB0 \xB1\xDB\r\n";

std::string KsText(std::size_t size) {
  std::string text;
  text.reserve(size + sizeof kKsLine);
  while (text.size() < size) text.append(kKsLine);
  return text;
}

// Base64 in lines of 76 characters ending in CR LF, as mail programs write it.
std::string Base64Lines(const std::string& bytes) {
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  const std::string all(encoded);
  g_free(encoded);
  std::string lines;
  for (std::size_t at = 0; at < all.size(); at += 76) lines.append(all, at, 76).append("\r\n");
  return lines;
}

std::string Utf8Of(const std::string& ks) {
  std::string utf8;
  ConvertKsToUtf8(ks, [&utf8](TextView piece) { utf8.append(piece); });
  return utf8;
}

const char kHeader[] =
    "From: Kim Minsu <minsu@example.co.kr>\r\n"
    "To: Tanaka Hiroshi <tanaka@example.co.jp>\r\n"
    "Subject: =?EUC-KR?B?x9GxubOqIMDPwaQ=?=\r\n"
    "Message-ID: <large@example.co.kr>\r\n"
    "MIME-Version: 1.0\r\n";

const char kTextFields[] =
    "Content-Type: text/plain; charset=euc-kr\r\n"
    "Content-Transfer-Encoding: base64\r\n\r\n";

// What follows the output's header block.
std::string BodyOf(const std::string& out) {
  const std::size_t end = out.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : out.substr(end + 4);
}

// The filter's run on `message`, its peak memory held to the bound.
FilterRun RunWithinMemory(std::vector<std::string> arguments, const std::string& message) {
  const TemporaryFolder folder;
  const std::string peakFile = folder.PathOf("peak");
  arguments.insert(arguments.begin(), {peakFile, TAVELNOR_CONVERT_PATH});
  FilterRun run = RunFilterProcess(arguments, message, TAVELNOR_PEAK_MEMORY_PATH);
  const double peak = std::stod(ReadWholeFile(peakFile));
  if (kMemoryMeasured) {
    EXPECT_LT(peak, kMostMemoryPerMessageByte * static_cast<double>(message.size()))
        << "peak " << peak << " bytes for a message of " << message.size();
  }
  return run;
}

TEST(MailMemory, LargeTextMessageTakesAtMostAboutTwiceItsSize) {
  const std::string ks = KsText(std::size_t{32} << 20);
  const std::string utf8 = Utf8Of(ks);
  const std::string message = std::string(kHeader) + kTextFields + Base64Lines(ks);
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    const std::string& body;
  } cases[] = {
      {"reading view into UTF-8", {"--mime", "--to", "utf-8"}, utf8},
      {"reading view into KS Code", {"--mime", "--to", "ks"}, ks},
      {"rewritten into UTF-8", {"--mime", "--rewrite", "--to", "utf-8"}, utf8},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const FilterRun run = RunWithinMemory(test.arguments, message);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(BodyOf(run.out) == test.body) << "the body differs";
  }
}

// A large message of a folder file gives back its contents' pages as the mail roads do; one
// that fails is read again in the file to be written as it came, its quoted "From " line and
// all, between messages that convert.
TEST(MailMemory, LargeMessageOfAFolderFileTakesAtMostAboutTwiceItsSize) {
  const std::string ks = KsText(std::size_t{32} << 20);
  const std::string fromLine = "From minsu@example.co.kr Tue Mar 14 09:30:00 2000\r\n";
  const std::string folder =
      fromLine + kHeader + kTextFields + Base64Lines(ks) + "\r\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--mbox", "--to", "utf-8"},
        std::vector<std::string>{"--mbox", "--rewrite", "--to", "utf-8"}}) {
    SCOPED_TRACE(arguments[1]);
    const FilterRun run = RunWithinMemory(arguments, folder);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("\r\n\r\n" + Utf8Of(ks)), std::string::npos) << "the body differs";
  }

  const std::string small =
      fromLine + "Message-ID: <small@example.co.kr>\r\n\r\n" + kSecondKs + "\r\n";
  // A pair cut short before the line end: not KS Code, and no Shift-KS either.
  const std::string failing = fromLine + kHeader +
                              "Content-Type: text/plain; charset=euc-kr\r\n"
                              "Content-Transfer-Encoding: 8bit\r\n\r\n" +
                              KsText(std::size_t{8} << 20) + ">From the middle of it\r\n" +
                              "\xC8\xB8\xC0\xC7\xB0\r\n\r\n";
  const FilterRun run = RunFilterProcess({"--mbox"}, small + failing + small);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.err.find("message 2 (Message-ID <large@example.co.kr>) written as it came"),
            std::string::npos)
      << run.err;
  const std::size_t asItCame = run.out.find(failing);
  ASSERT_NE(asItCame, std::string::npos) << "the failing message is not as it came";
  EXPECT_LT(run.out.find("<small@example.co.kr>"), asItCame);
  EXPECT_GT(run.out.rfind("<small@example.co.kr>"), asItCame) << "the folder does not go on";
}

// The parts after a large text and a large attachment are read whole, as are the attachment's
// size and, rewritten, its bytes.
TEST(MailMemory, PartsAroundLargeOnesComeOutWhole) {
  const std::string ks = KsText(std::size_t{16} << 20);
  std::string attachment;
  for (int index = 0; index < (8 << 20); ++index) attachment.push_back(static_cast<char>(index));
  const std::string attachmentLines = Base64Lines(attachment);
  const std::string message =
      std::string(kHeader) + "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n" +
      "--b\r\n" + kTextFields + Base64Lines(ks) +
      "--b\r\nContent-Type: application/octet-stream\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\n" + attachmentLines +
      "--b\r\n" + kTextFields + Base64Lines(kSecondKs) + "--b--\r\n";
  const std::string secondUtf8 = Utf8Of(kSecondKs);

  const FilterRun shown = RunWithinMemory({"--mime", "--to", "utf-8"}, message);
  ASSERT_EQ(shown.exitStatus, 0) << shown.err;
  EXPECT_NE(shown.out.find("[application/octet-stream; " + std::to_string(attachment.size()) +
                           " bytes]\r\n[text/plain]\r\n" + secondUtf8),
            std::string::npos);

  const FilterRun rewritten = RunWithinMemory({"--mime", "--rewrite", "--to", "utf-8"}, message);
  ASSERT_EQ(rewritten.exitStatus, 0) << rewritten.err;
  EXPECT_NE(rewritten.out.find("\r\n\r\n" + attachmentLines + "--b\r\n"), std::string::npos);
  EXPECT_NE(rewritten.out.find("\r\n\r\n" + secondUtf8 + "\r\n--b--\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tavelnor
