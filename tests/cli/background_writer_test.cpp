#include "cli/background_writer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

std::string ContentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Pieces of every size against the buffers they are gathered into: one byte, many small ones,
// one that fills a buffer but a byte, and one of several buffers; written in their order, the
// last part at Finish, or, without it, when the writer ends.
TEST(BackgroundWriter, WritesEveryPieceInOrder) {
  const TemporaryFolder folder;
  std::string expected;
  const auto give = [&](BackgroundWriter& writer, const std::string& piece) {
    writer.Write(piece);
    expected += piece;
  };
  for (const bool finished : {true, false}) {
    SCOPED_TRACE(finished ? "finished" : "ended");
    expected.clear();
    const std::string path = folder.PathOf(finished ? "finished" : "ended");
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    {
      BackgroundWriter writer(fd);
      give(writer, "A");
      for (int piece = 0; piece < 5000; ++piece) give(writer, std::to_string(piece) + "\n");
      give(writer, std::string((256 << 10) - 1, 'b'));
      give(writer, std::string(3 * (256 << 10) + 5, 'c'));
      give(writer, "end");
      if (finished) writer.Finish();
    }
    close(fd);
    EXPECT_TRUE(ContentsOf(path) == expected);
  }
}

TEST(BackgroundWriter, AFailedWriteIsHeardOf) {
  const int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  BackgroundWriter writer(fd);
  try {
    writer.Write(std::string(1 << 20, 'x'));
    writer.Finish();
    FAIL() << "the full device took the bytes";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ENOSPC);
  }
  close(fd);
}

}  // namespace
}  // namespace tavelnor
