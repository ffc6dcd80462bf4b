#include "cli/whole_input.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "cli/byte_io.h"

namespace tavelnor {
namespace {

// The one mapping of the process that a bus error may come from, and whether one came. Read
// by the signal handler, so lock-free atomics only.
std::atomic<char*> guardedStart{nullptr};
std::atomic<char*> guardedEnd{nullptr};
std::atomic<bool> guardedShrank{false};
std::size_t pageSize = 0;
struct sigaction previousBusAction {};

static_assert(std::atomic<char*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// A page of the mapping past the file's new end: the rest of the mapping becomes zero pages,
// and the faulting read, run again, reads zeros. Any other bus error is the program's own and
// ends it as it would have.
void OnBusError(int signal, siginfo_t* info, void*) {
  char* const start = guardedStart.load();
  char* const end = guardedEnd.load();
  char* const address = static_cast<char*>(info->si_addr);
  if (start != nullptr && address >= start && address < end) {
    char* const page = start + static_cast<std::size_t>(address - start) / pageSize * pageSize;
    if (mmap(page, static_cast<std::size_t>(end - page), PROT_READ,
             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      guardedShrank.store(true);
      return;
    }
  }
  sigaction(signal, &previousBusAction, nullptr);
}

void GuardMapping(char* start, std::size_t size) {
  pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  guardedShrank.store(false);
  guardedEnd.store(start + (size + pageSize - 1) / pageSize * pageSize);
  guardedStart.store(start);
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, &previousBusAction);
}

void Unguard() {
  sigaction(SIGBUS, &previousBusAction, nullptr);
  guardedStart.store(nullptr);
  guardedEnd.store(nullptr);
}

// Whether a byte is there past `size`: the file grew since its size was taken.
bool HasByteAt(int fd, std::size_t size) {
  char probe;
  ssize_t count;
  do count = pread(fd, &probe, 1, static_cast<off_t>(size));
  while (count < 0 && errno == EINTR);
  return count > 0;
}

}  // namespace

WholeInput::WholeInput(const std::optional<std::string>& path) {
  const InputFile file(path);
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) throw std::system_error(errno, std::generic_category());
  const auto size = static_cast<std::size_t>(status.st_size);
  if (S_ISREG(status.st_mode) && size > 0 && !HasByteAt(file.fd(), size)) {
    void* const mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.fd(), 0);
    if (mapped != MAP_FAILED) {
      mapped_ = mapped;
      mappedSize_ = size;
      bytes_ = TextView(static_cast<const char*>(mapped), size);
      GuardMapping(static_cast<char*>(mapped), size);
      return;
    }
  }
  // A file that cannot be mapped is read like a stream.
  read_ = ReadWholeInput(file);
  bytes_ = read_;
}

WholeInput::~WholeInput() {
  if (mapped_ == nullptr) return;
  Unguard();
  munmap(mapped_, mappedSize_);
}

bool WholeInput::Shrank() const { return mapped_ != nullptr && guardedShrank.load(); }

}  // namespace tavelnor
