#include "cli/whole_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

constexpr InputReading kMapped = InputReading::MappedWherePossible;
const std::size_t kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

// Bytes that differ from page to page, none of them zero.
std::string Pages(std::size_t count) {
  std::string bytes;
  for (std::size_t index = 0; index < count * kPage; ++index) {
    bytes.push_back(static_cast<char>('A' + index % 23));
  }
  return bytes;
}

TEST(WholeInput, HoldsTheBytesOfEveryKindOfFile) {
  const TemporaryFolder folder;
  const std::string bytes = Pages(3) + "tail";
  EXPECT_EQ(WholeInput(folder.Write("mail.txt", bytes), kMapped).bytes(), bytes);
  EXPECT_EQ(WholeInput(folder.Write("empty.txt", ""), kMapped).bytes(), "");
  // Size 0, and still text: read, not mapped.
  EXPECT_NE(WholeInput(std::string("/proc/version"), kMapped).bytes().find("Linux"), TextView::npos);
  EXPECT_EQ(WholeInput(folder.PathOf("mail.txt"), kMapped).Change(), InputChange::None);
}

// Standard input from a pipe, far more than the first piece of memory a stream is given.
// A file this large has its mapping filled in, and emptied, on several threads.
TEST(WholeInput, ALargeFileIsMappedWhole) {
  const TemporaryFolder folder;
  const std::string bytes = Pages((std::size_t{40} << 20) / kPage) + "tail";
  EXPECT_TRUE(WholeInput(folder.Write("large.txt", bytes), kMapped).bytes() == bytes);
}

TEST(WholeInput, ReadsAPipeToItsEnd) {
  const std::string bytes = Pages(1500) + "tail";
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::thread writer([&] {
    for (TextView rest = bytes; !rest.empty();) {
      const ssize_t count = write(ends[1], rest.data(), rest.size());
      if (count <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(count));
    }
    close(ends[1]);
  });
  const int standardInput = dup(STDIN_FILENO);
  dup2(ends[0], STDIN_FILENO);
  close(ends[0]);
  {
    const WholeInput input(std::nullopt, kMapped);
    EXPECT_EQ(input.bytes(), bytes);
  }
  dup2(standardInput, STDIN_FILENO);
  close(standardInput);
  writer.join();
}

TEST(WholeInput, AFolderOrAMissingFileCannotBeRead) {
  const TemporaryFolder folder;
  EXPECT_THROW(WholeInput(folder.PathOf("missing.txt"), kMapped), std::system_error);
  EXPECT_THROW(WholeInput(folder.path().string(), kMapped).bytes(), std::system_error);
}

// The bytes past the file's new end read as zeros instead of raising a bus error, the bytes
// before it stay, and the input tells it was cut short.
TEST(WholeInput, AFileCutShortReadsAsZerosAndSaysSo) {
  const TemporaryFolder folder;
  const std::string bytes = Pages(4);
  const std::string path = folder.Write("spool", bytes);
  const WholeInput input(path, kMapped);
  std::filesystem::resize_file(path, kPage);

  const TextView mapped = input.bytes();
  EXPECT_EQ(mapped[3 * kPage + 5], '\0');
  EXPECT_EQ(mapped.substr(0, kPage), TextView(bytes).substr(0, kPage));
  EXPECT_EQ(input.Change(), InputChange::CutShort);
}

// A file that is read holds its bytes, whatever happens to the file afterwards.
TEST(WholeInput, AFileThatIsReadKeepsItsBytes) {
  const TemporaryFolder folder;
  const std::string bytes = Pages(4);
  const std::string path = folder.Write("message.eml", bytes);
  const WholeInput input(path, InputReading::Read);
  std::filesystem::resize_file(path, kPage);
  EXPECT_EQ(input.bytes(), bytes);
  EXPECT_EQ(input.Change(), InputChange::None);
}

// Killed by the signal; under a sanitizer, whose handler reports the fault, ended with its
// failure status.
template <int Signal>
bool EndedBy(int status) {
  return (WIFSIGNALED(status) && WTERMSIG(status) == Signal) ||
         (WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

// Writes over the start of the file in place, as an editor that keeps the file would.
void WriteOver(const std::string& path, TextView bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(WholeInput, AFileWrittenOverInPlaceSaysSo) {
  const TemporaryFolder folder;
  const std::string path = folder.Write("spool", Pages(2));
  const WholeInput input(path, kMapped);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  WriteOver(path, "changed");
  EXPECT_EQ(input.Change(), InputChange::Rewritten);
}

// Bytes that changed between two reads can send a converter astray; the fault that follows is
// the change's, told as the caller asked, with the failure status.
TEST(WholeInputDeathTest, AFaultAfterTheFileChangedTellsTheChange) {
  const TemporaryFolder folder;
  const std::string path = folder.Write("spool", Pages(2));
  EXPECT_EXIT(
      {
        const WholeInput input(path, kMapped, {.cutShort = "cut\n", .rewritten = "over\n"});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        WriteOver(path, "changed");
        raise(SIGSEGV);
      },
      testing::ExitedWithCode(1), "^over\n$");
  // Unchanged, a fault is the program's own: no change is told, whatever the status a
  // sanitizer ends it with.
  EXPECT_EXIT(
      {
        const WholeInput input(path, kMapped, {.cutShort = "cut\n", .rewritten = "over\n"});
        raise(SIGSEGV);
      },
      EndedBy<SIGSEGV>,
      testing::AllOf(testing::Not(testing::HasSubstr("cut\n")),
                     testing::Not(testing::HasSubstr("over\n"))));
}

// A bus error from another mapping is the program's own fault, and still ends it.
TEST(WholeInputDeathTest, ABusErrorElsewhereStillEndsTheProgram) {
  const TemporaryFolder folder;
  const std::string bytes = Pages(2);
  const WholeInput input(folder.Write("input", bytes), kMapped);
  const std::string other = folder.Write("other", bytes);
  EXPECT_EXIT(
      {
        const int fd = open(other.c_str(), O_RDONLY);
        auto* mapped = static_cast<volatile char*>(
            mmap(nullptr, 2 * kPage, PROT_READ, MAP_PRIVATE, fd, 0));
        if (ftruncate(open(other.c_str(), O_WRONLY), 0) != 0) _exit(3);
        _exit(mapped[kPage] == 'A' ? 4 : 5);
      },
      EndedBy<SIGBUS>, "");
}

}  // namespace
}  // namespace tavelnor
