#pragma once
// A pass over a large text shared among threads: the text is cut into ranges, and each thread
// takes the next range not yet taken until none is left. For the looks at hundreds of
// megabytes that must end before anything is written, where one thread would leave the
// machine's others idle while the output waits.
#include <cstddef>
#include <functional>
#include <vector>

#include "core/text/text.h"

namespace tavelnor {

// A text shorter than this is looked at on the calling thread alone.
inline constexpr std::size_t ParallelTextSize = std::size_t{16} << 20;
// About how long each range is: a multiple of 64 bytes.
inline constexpr std::size_t ParallelRangeSize = std::size_t{4} << 20;

// Calls work(index) once for each index below `count`, on up to eight threads at once, the
// calling thread among them, and returns when every call has. A thread that cannot be started
// leaves its share to the others. Of the calls that threw, the exception of the lowest index is
// rethrown.
void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

// The text cut into consecutive ranges of about `rangeSize` bytes that together are the text:
// each range but the first starts at the first index from its place on for which
// startsRange(index) holds (a byte that the walk of the range may start at as it would from the
// text's start), where one is found before the next range's place; else the ranges join.
std::vector<TextView> CutIntoRanges(TextView text,
                                    const std::function<bool(std::size_t)>& startsRange,
                                    std::size_t rangeSize = ParallelRangeSize);

// Whether holds(part) is true of some part of the text, the parts being consecutive and
// together the text: the first ParallelRangeSize bytes are asked on the calling thread, so that
// a text that answers in its first bytes is read no further, and the rest in ranges on several
// threads, which each ask a piece at a time and stop once any has answered.
bool AnyPartHolds(TextView text, const std::function<bool(TextView part)>& holds);

}  // namespace tavelnor
