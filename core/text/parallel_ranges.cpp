#include "core/text/parallel_ranges.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace tavelnor {
namespace {

constexpr unsigned MaxThreads = 8;
// How much of a range AnyPartHolds asks of at a time, between two looks at the others' answer.
constexpr std::size_t AskedPieceSize = std::size_t{64} << 10;

}  // namespace

void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(
      {count, MaxThreads, std::max(1u, std::thread::hardware_concurrency())}));
  std::vector<std::exception_ptr> errors(count);
  std::atomic<std::size_t> next{0};
  const auto takeInTurn = [&] {
    for (std::size_t index; (index = next.fetch_add(1)) < count;) {
      try {
        work(index);
      } catch (...) {
        errors[index] = std::current_exception();
      }
    }
  };
  // Every thread is started before any work is: a thread's start maps its stack, which waits
  // for work on mappings (page tables filled in, say) that holds the process's mappings.
  std::atomic<bool> started{false};
  std::vector<std::thread> helpers;
  try {
    for (unsigned helper = 1; helper < threads; ++helper) {
      helpers.emplace_back([&] {
        started.wait(false);
        takeInTurn();
      });
    }
  } catch (const std::system_error&) {
    // The threads that started, and this one, take what is left.
  }
  started = true;
  started.notify_all();
  takeInTurn();
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

std::vector<TextView> CutIntoRanges(TextView text,
                                    const std::function<bool(std::size_t)>& startsRange,
                                    std::size_t rangeSize) {
  std::vector<TextView> ranges;
  std::size_t start = 0;
  for (std::size_t place = rangeSize; place < text.size(); place += rangeSize) {
    const std::size_t searchEnd = std::min(text.size(), place + rangeSize);
    std::size_t cut = place;
    while (cut < searchEnd && !startsRange(cut)) ++cut;
    if (cut == searchEnd) continue;
    ranges.push_back(text.substr(start, cut - start));
    start = cut;
  }
  ranges.push_back(text.substr(start));
  return ranges;
}

bool AnyPartHolds(TextView text, const std::function<bool(TextView part)>& holds) {
  const TextView first = text.substr(0, ParallelRangeSize);
  if (holds(first)) return true;
  if (first.size() == text.size()) return false;
  const std::vector<TextView> ranges =
      CutIntoRanges(text.substr(first.size()), [](std::size_t) { return true; });
  std::atomic<bool> answered{false};
  ForEachInParallel(ranges.size(), [&](std::size_t index) {
    for (TextView rest = ranges[index]; !rest.empty() && !answered.load(std::memory_order_relaxed);
         rest.remove_prefix(std::min(rest.size(), AskedPieceSize))) {
      if (holds(rest.substr(0, AskedPieceSize))) answered = true;
    }
  });
  return answered;
}

}  // namespace tavelnor
