#include "tests/cli/filter_process.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <stdexcept>

#include "tests/support/temporary_folder.h"

extern char** environ;

namespace tavelnor {
namespace {

// Writes all of `bytes` into the pipe and closes it; the child reads it all before it writes.
void FeedPipe(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) break;  // the child ended early; its exit status tells the test
    written += static_cast<std::size_t>(count);
  }
  close(fd);
}

// Everything the terminal got, to the end that comes when its last writer closes it.
std::string ReadTerminal(int fd) {
  std::string bytes;
  char block[4096];
  for (;;) {
    const ssize_t count = read(fd, block, sizeof block);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    bytes.append(block, static_cast<std::size_t>(count));
  }
  close(fd);
  return bytes;
}

}  // namespace

FilterRun RunFilterProcess(const std::vector<std::string>& arguments, const std::string& input,
                           const std::filesystem::path& program, FilterInput inputVia,
                           FilterErrors errorsTo) {
  const TemporaryFolder streams;
  const std::string out = streams.PathOf("out");
  const std::string err = streams.PathOf("err");
  // Kept alive until the spawn has opened it.
  const std::string in = inputVia == FilterInput::File ? streams.Write("in", input) : "";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipeEnds[2] = {-1, -1};
  if (inputVia == FilterInput::File) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  } else {
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  }
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int terminal[2] = {-1, -1};  // controlling side, and the side the child writes
  if (errorsTo == FilterErrors::File) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  } else {
    if (openpty(&terminal[0], &terminal[1], nullptr, nullptr, nullptr) != 0) {
      throw std::runtime_error("cannot open a pseudo-terminal");
    }
    posix_spawn_file_actions_adddup2(&actions, terminal[1], STDERR_FILENO);
  }

  const std::string programPath = program.string();
  std::vector<char*> argv{const_cast<char*>(programPath.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, programPath.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Read while the child runs, so that it never waits on a full terminal.
  std::future<std::string> terminalBytes;
  if (errorsTo == FilterErrors::Terminal) {
    close(terminal[1]);
    terminalBytes = std::async(std::launch::async, ReadTerminal, terminal[0]);
  }
  if (inputVia == FilterInput::Pipe) {
    close(pipeEnds[0]);
    if (spawned == 0) {
      signal(SIGPIPE, SIG_IGN);
      FeedPipe(pipeEnds[1], input);
    } else {
      close(pipeEnds[1]);
    }
  }
  if (spawned != 0) throw std::runtime_error("cannot start " + programPath);

  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  FilterRun run;
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadWholeFile(out);
  run.err = errorsTo == FilterErrors::File ? ReadWholeFile(err) : terminalBytes.get();
  return run;
}

}  // namespace tavelnor
