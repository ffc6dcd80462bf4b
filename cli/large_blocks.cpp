// The filter's allocation: the C library's, except that a large block asks the kernel for
// transparent huge pages. The texts of a large input are blocks of hundreds of megabytes, each
// written once from start to end; in pages of 4 KB the faults on first touch cost about as much
// as converting the bytes. The other forms of new and delete call these.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Below this, a block holds too few huge pages to be worth the advice.
constexpr std::size_t LargeBlockSize = std::size_t{8} << 20;

// Advice only: where the kernel has no huge pages for it, the block keeps its small pages.
void AskForHugePages(void* block, std::size_t size) {
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t firstPage = (start + pageSize - 1) / pageSize * pageSize;
  const std::uintptr_t endPage = (start + size) / pageSize * pageSize;
  madvise(reinterpret_cast<void*>(firstPage), endPage - firstPage, MADV_HUGEPAGE);
}

}  // namespace

void* operator new(std::size_t size) {
  for (;;) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
      if (size >= LargeBlockSize) AskForHugePages(block, size);
      return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }
