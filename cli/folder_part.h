#pragma once
// Parts of an mbox folder file by their bytes, so that several processes, on one machine or
// many, each convert some of its messages and together all of them, once and in order.
#include <cstdint>

namespace tavelnor {

// Bytes [begin, end) of a folder file.
struct FolderRange {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  bool operator==(const FolderRange&) const = default;
};

// The offset of the first message that begins at `from` or after it, and before `end`, in
// the folder file `fd`: a "From " line at the file's start or after a line break; `end` when
// none does. Throws FolderReadError.
std::uint64_t MessageStartFrom(int fd, std::uint64_t from, std::uint64_t end);

// Whether `range` of the folder file `fd` is empty or begins with a "From " line. Throws
// FolderReadError.
bool BeginsWithMessage(int fd, FolderRange range);

// The bytes of the messages that begin in the `index`-th (from 0) of `count` (at most 2^20)
// equal byte ranges of `whole`, bytes of the folder file `fd` that begin at its start or at a
// message and end at its end or at a message: from the first separator line of the range to
// the first of the ranges after it (the first part from the start of `whole`). The parts one
// after another join into `whole`. Throws FolderReadError.
FolderRange MessagesBeginningIn(int fd, FolderRange whole, std::uint64_t index,
                                std::uint64_t count);

}  // namespace tavelnor
