// peak_memory PEAK_FILE PROGRAM [ARGUMENT...]: runs PROGRAM with this process's standard
// streams, writes its largest resident set in bytes into PEAK_FILE, and ends with its exit
// status (128 + the signal that ended it). A process started straight from a test that holds
// much memory would count the test's own: the system carries the largest resident set of the
// process that starts another over into it. This small one starts PROGRAM with its own.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: peak_memory PEAK_FILE PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  pid_t child = 0;
  if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
    std::perror(argv[2]);
    return 127;
  }
  int status = 0;
  struct rusage usage {};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  std::FILE* peak = std::fopen(argv[1], "w");
  if (peak == nullptr || std::fprintf(peak, "%ld\n", usage.ru_maxrss * 1024L) < 0 ||
      std::fclose(peak) != 0) {
    std::perror(argv[1]);
    return 127;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
