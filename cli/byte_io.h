#pragma once
// Whole-text input and output for the filter: one large read, one large write, no size limit.
#include <string>

#include "core/text.h"

namespace tavelnor {

// All the bytes of the file at `path`, or of standard input when `path` is empty.
// Throws std::system_error.
Text ReadWholeInput(const std::string& path);

// Writes every byte to `fd`, resuming after partial writes. Throws std::system_error.
void WriteWhole(int fd, TextView bytes);

}  // namespace tavelnor
