// A folder file by parts of its bytes: the parts' messages join into the folder's, through the
// filter's --part and its converting processes alike.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/folder_message.h"
#include "cli/folder_part.h"
#include "tests/cli/filter_process.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

using Arguments = std::vector<std::string>;

// Messages of every size from a few bytes up, a "From " in a body line that no line break
// precedes, and a first message that ends in an empty line.
const std::string kFolder =
    "From a\n\nFrom b\nX: 1\n\nbody\n\nFrom c\n\n"
    "x From d\nFrom e Tue\nSubject: five\n\n" + std::string(300, 'z') + "\nFrom f\n";

std::vector<std::uint64_t> MessageStarts(TextView folder) {
  std::vector<std::uint64_t> starts;
  for (std::size_t at = 0; at < folder.size(); ++at) {
    if ((at == 0 || folder[at - 1] == '\n') && folder.substr(at).starts_with("From ")) {
      starts.push_back(at);
    }
  }
  return starts;
}

// Every count up to the folder's size, so that a range begins at every byte, inside and at
// the edges of every separator line.
TEST(FolderPart, PartsHoldTheMessagesThatBeginInThemAndJoinIntoTheFolder) {
  const TemporaryFolder files;
  const int fd = open(files.Write("mbox", kFolder).c_str(), O_RDONLY);
  const std::vector<std::uint64_t> starts = MessageStarts(kFolder);
  const FolderRange whole{.begin = 0, .end = kFolder.size()};
  for (std::uint64_t count = 1; count <= kFolder.size(); ++count) {
    SCOPED_TRACE(count);
    std::uint64_t joined = 0;
    for (std::uint64_t index = 0; index < count; ++index) {
      const FolderRange part = MessagesBeginningIn(fd, whole, index, count);
      ASSERT_EQ(part.begin, joined);
      joined = part.end;
      // Its messages are those that begin in its range of bytes.
      const std::uint64_t from = kFolder.size() * index / count;
      const std::uint64_t to = kFolder.size() * (index + 1) / count;
      for (const std::uint64_t start : starts) {
        const bool inRange = (start >= from || index == 0) && (start < to || index + 1 == count);
        EXPECT_EQ(start >= part.begin && start < part.end, inRange) << start;
      }
    }
    EXPECT_EQ(joined, kFolder.size());
  }
  close(fd);
}

// A folder of a few megabytes, so that the converting processes take several ranges each,
// whose messages leave reports (a character KS X 1001 lacks) for the numbering.
std::string ReportingFolder(std::size_t size = std::size_t{3} << 20) {
  std::string folder;
  for (int copy = 0; folder.size() < size; ++copy) {
    folder += "From kim@example.co.kr Tue Mar 14 09:30:00 2000\n"
              "Subject: " + std::to_string(copy) +
              "\nContent-Type: text/plain; charset=utf-8\n\n" +
              std::string(copy % 50 * 97, 'a') + "\n\xEA\xB0\x80\xF0\x9F\x98\x80\n\n";
  }
  return folder;
}

TEST(FolderFilter, ProcessesThreadsAndPartsWriteTheSameFolderAndReports) {
  const TemporaryFolder files;
  const std::string folder = ReportingFolder();
  const std::string path = files.Write("mbox", folder);
  const FilterRun whole = RunFilterProcess({"--mbox", "--to", "ks", "--jobs", "1", path}, "");
  ASSERT_EQ(whole.exitStatus, 0) << whole.err;
  ASSERT_NE(whole.err.find("message 2 (no Message-ID): "), std::string::npos) << whole.err;
  // Processes from the file; threads from a pipe.
  const FilterRun processes =
      RunFilterProcess({"--mbox", "--to", "ks", "--jobs", "4", path}, "");
  EXPECT_EQ(processes.exitStatus, 0);
  EXPECT_TRUE(processes.out == whole.out);
  EXPECT_TRUE(processes.err == whole.err);
  const FilterRun threads = RunFilterProcess({"--mbox", "--to", "ks", "--jobs", "4"}, folder,
                                             TAVELNOR_CONVERT_PATH, FilterInput::Pipe);
  EXPECT_TRUE(threads.out == whole.out);
  EXPECT_TRUE(threads.err == whole.err);
  for (const int count : {1, 2, 7}) {
    SCOPED_TRACE(count);
    std::string joined;
    for (int number = 1; number <= count; ++number) {
      const std::string part = std::to_string(number) + "/" + std::to_string(count);
      const FilterRun run =
          RunFilterProcess({"--mbox", "--to", "ks", "--jobs", "2", "--part", part, path}, "");
      EXPECT_EQ(run.exitStatus, 0) << run.err;
      joined += run.out;
    }
    EXPECT_TRUE(joined == whole.out);
  }
}

// A message too large to be held twice goes from its process as it is written, after the
// messages of its range before it, and before those after it.
TEST(FolderFilter, ProcessesHandALargeMessageOnInItsPlace) {
  const TemporaryFolder files;
  std::string folder = ReportingFolder(300000);
  folder += "From large Tue Mar 14 09:30:00 2000\nSubject: large\n"
            "Content-Type: text/plain; charset=utf-8\n\n\xF0\x9F\x98\x80\n";
  // Body lines that the writing quotes, a stretch at a time.
  for (int line = 0; line < 500000; ++line) folder += ">From line " + std::to_string(line) + "\n";
  folder += "\n" + ReportingFolder(20000);
  const std::string path = files.Write("mbox", folder);
  const FilterRun one = RunFilterProcess({"--mbox", "--to", "ks", "--jobs", "1", path}, "");
  ASSERT_EQ(one.exitStatus, 0) << one.err;
  const FilterRun processes = RunFilterProcess({"--mbox", "--to", "ks", "--jobs", "3", path}, "");
  EXPECT_EQ(processes.exitStatus, 0);
  EXPECT_TRUE(processes.out == one.out);
  EXPECT_TRUE(processes.err == one.err);
}

TEST(FolderFilter, PartOfWhatCannotBeReadFromItsPartsIsAUsageError) {
  const std::string folder = "From a\n\nbody\n";
  const FilterRun pipe = RunFilterProcess({"--mbox", "--part", "1/2"}, folder,
                                          TAVELNOR_CONVERT_PATH, FilterInput::Pipe);
  EXPECT_EQ(pipe.exitStatus, 2);
  EXPECT_EQ(pipe.out, "");
  EXPECT_EQ(pipe.err,
            "tavelnor-convert: cannot read standard input: --part reads a folder file from its "
            "parts' offsets: not a pipe, a terminal or a compressed file\n");
  for (const Arguments& arguments :
       {Arguments{"--mbox", "--part", "0/2"}, Arguments{"--mbox", "--part", "3/2"},
        Arguments{"--mbox", "--part", "1/0"}, Arguments{"--mbox", "--part", "2"},
        Arguments{"--mbox", "--part", "a/b"}, Arguments{"--mbox", "--part", "1/2/3"},
        Arguments{"--mime", "--part", "1/2"}}) {
    SCOPED_TRACE(arguments[2]);
    const FilterRun run = RunFilterProcess(arguments, folder);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace tavelnor
