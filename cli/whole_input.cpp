#include "cli/whole_input.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

#include "cli/byte_io.h"
#include "cli/filter_exit.h"
#include "core/text/parallel_ranges.h"

namespace tavelnor {
namespace {

// The one mapping of the process that a fault may come from, the file and what it was when it
// was mapped, and whether a bus error came. Read by the signal handlers: set before they are
// installed, and lock-free atomics for what changes.
std::atomic<char*> guardedStart{nullptr};
std::atomic<char*> guardedEnd{nullptr};
std::atomic<bool> guardedShrank{false};
int guardedFile = -1;
struct stat guardedStatus {};
InputChangeReports guardedReports;
std::size_t pageSize = 0;
struct sigaction previousBusAction {};
struct sigaction previousSegmentationAction {};

static_assert(std::atomic<char*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

bool SameTime(const timespec& one, const timespec& other) {
  return one.tv_sec == other.tv_sec && one.tv_nsec == other.tv_nsec;
}

}  // namespace

InputChange FileChangeSince(const struct stat& before, const struct stat& now) {
  if (now.st_size < before.st_size) return InputChange::CutShort;
  if (now.st_size != before.st_size || !SameTime(now.st_mtim, before.st_mtim) ||
      !SameTime(now.st_ctim, before.st_ctim)) {
    return InputChange::Rewritten;
  }
  return InputChange::None;
}

namespace {

// Only calls that signal handlers may make.
InputChange GuardedChange() {
  if (guardedShrank.load()) return InputChange::CutShort;
  struct stat status {};
  if (fstat(guardedFile, &status) != 0) return InputChange::None;
  return FileChangeSince(guardedStatus, status);
}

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
  raise(signal);
}

// A fault once the file changed comes of bytes that changed between two reads: the change is
// told, not the fault. Any other fault is the program's own.
void OnSegmentationFault(int signal, siginfo_t*, void*) {
  const InputChange change = guardedStart.load() == nullptr ? InputChange::None : GuardedChange();
  if (change != InputChange::None) {
    const std::string& report = change == InputChange::CutShort ? guardedReports.cutShort
                                                                : guardedReports.rewritten;
    if (write(STDERR_FILENO, report.data(), report.size()) < 0) {
      // Nowhere is left to tell of it.
    }
    _exit(ExitNotConverted);
  }
  sigaction(signal, &previousSegmentationAction, nullptr);
  raise(signal);
}

void GuardMapping(char* start, std::size_t size, int file, const struct stat& status,
                  InputChangeReports reports) {
  pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  guardedShrank.store(false);
  guardedFile = file;
  guardedStatus = status;
  guardedReports = std::move(reports);
  guardedEnd.store(start + (size + pageSize - 1) / pageSize * pageSize);
  guardedStart.store(start);
  struct sigaction action {};
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  action.sa_sigaction = OnBusError;
  sigaction(SIGBUS, &action, &previousBusAction);
  action.sa_sigaction = OnSegmentationFault;
  sigaction(SIGSEGV, &action, &previousSegmentationAction);
}

void Unguard() {
  sigaction(SIGBUS, &previousBusAction, nullptr);
  sigaction(SIGSEGV, &previousSegmentationAction, nullptr);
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

// A mapping this large has its page tables filled in, and emptied again, by several threads at
// once, each over ranges of its own: on one thread that costs about as much as converting the
// bytes, and it is all done before the first byte is written or after the last.
constexpr std::size_t ParallelMappingSize = std::size_t{32} << 20;

// Gives `advice` for the whole mapping, in ranges on several threads where it is large. Advice
// only: an error leaves the pages to be faulted in, or taken away, as they would be without it.
void AdviseInParallel(void* mapping, std::size_t size, int advice) {
  char* const start = static_cast<char*>(mapping);
  const std::size_t ranges = (size + ParallelRangeSize - 1) / ParallelRangeSize;
  ForEachInParallel(ranges, [&](std::size_t range) {
    const std::size_t offset = range * ParallelRangeSize;
    madvise(start + offset, std::min(ParallelRangeSize, size - offset), advice);
  });
}

// A stream grows its mapping by this much at least, and then by doubling: only the pages that
// hold bytes are ever touched, and remapping moves pages instead of copying bytes.
constexpr std::size_t FirstStreamMapping = std::size_t{1} << 20;
// A pipe's buffer is asked to grow to this, so that each read takes more of it at once.
constexpr int PipeBufferSize = 1 << 20;

// Reads into `buffer` at most `room` bytes, resuming after an interruption.
std::size_t ReadSome(int fd, char* buffer, std::size_t room) {
  for (;;) {
    const ssize_t count = read(fd, buffer, room);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) ThrowLastSystemError();
  }
}

}  // namespace

WholeInput::WholeInput(const std::optional<std::string>& path, InputReading reading,
                       InputChangeReports reports) {
  const InputFile file(path);
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) ThrowLastSystemError();
  const auto size = static_cast<std::size_t>(status.st_size);
  if (reading != InputReading::Read && S_ISREG(status.st_mode) && size > 0 &&
      !HasByteAt(file.fd(), size)) {
    const bool filled = reading == InputReading::MappedWherePossible;
    const bool filledInParallel = filled && size >= ParallelMappingSize;
    void* const mapped = mmap(nullptr, size, PROT_READ,
                              MAP_PRIVATE | (filled && !filledInParallel ? MAP_POPULATE : 0),
                              file.fd(), 0);
    if (mapped != MAP_FAILED && filledInParallel) {
      AdviseInParallel(mapped, size, MADV_POPULATE_READ);
      emptiedInParallel_ = true;
    }
    // The file stays open while it is mapped, to see whether it changed.
    const int mappedFile = fcntl(file.fd(), F_DUPFD_CLOEXEC, 0);
    if (mapped != MAP_FAILED && mappedFile >= 0) {
      memory_ = mapped;
      memorySize_ = size;
      mappedFile_ = mappedFile;
      bytes_ = TextView(static_cast<const char*>(mapped), size);
      GuardMapping(static_cast<char*>(mapped), size, mappedFile, status, std::move(reports));
      return;
    }
    if (mapped != MAP_FAILED) munmap(mapped, size);
    if (mappedFile >= 0) close(mappedFile);
  }
  // A file that cannot be mapped is read like a stream; a regular one is looked at again
  // once it is read.
  if (S_ISFIFO(status.st_mode)) fcntl(file.fd(), F_SETPIPE_SZ, PipeBufferSize);
  ReadStream(file.fd());
  struct stat afterReading {};
  if (S_ISREG(status.st_mode) && fstat(file.fd(), &afterReading) == 0) {
    readChange_ = FileChangeSince(status, afterReading);
  }
}

void WholeInput::ReadStream(int fd) {
  // Nothing is allocated for an input that is empty at once.
  char first;
  if (ReadSome(fd, &first, 1) == 0) return;
  std::size_t size = FirstStreamMapping;
  void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) ThrowLastSystemError();
  memory_ = mapping;
  memorySize_ = size;
  char* bytes = static_cast<char*>(mapping);
  bytes[0] = first;
  std::size_t used = 1;
  for (;;) {
    if (used == size) {
      mapping = mremap(memory_, size, 2 * size, MREMAP_MAYMOVE);
      if (mapping == MAP_FAILED) ThrowLastSystemError();
      // A large stream's pages are then faulted in, and zeroed, 2 MiB at a time.
      madvise(mapping, 2 * size, MADV_HUGEPAGE);
      memory_ = mapping;
      size *= 2;
      memorySize_ = size;
      bytes = static_cast<char*>(mapping);
    }
    const std::size_t count = ReadSome(fd, bytes + used, size - used);
    if (count == 0) break;
    used += count;
  }
  bytes_ = TextView(bytes, used);
}

WholeInput::~WholeInput() {
  if (mappedFile_ >= 0) {
    Unguard();
    close(mappedFile_);
    if (emptiedInParallel_) AdviseInParallel(memory_, memorySize_, MADV_DONTNEED);
  }
  if (memory_ != nullptr) munmap(memory_, memorySize_);
}

InputChange WholeInput::Change() const {
  return mappedFile_ < 0 ? readChange_ : GuardedChange();
}

}  // namespace tavelnor
