#pragma once
#include <cstddef>
#include <functional>

#include "core/text/text.h"

namespace tavelnor {

// Where in `input` the first byte that matters to `reaches` begins. `reaches` is told whether a
// start of the input, converted the way the whole input was, already shows that byte (the
// whole input does). The answer is the length of the longest start that does not: only the
// converters themselves are used, so every step of the road is followed. The starts tried grow
// from the beginning, so the cost follows the answer, not the size of the input.
std::size_t InputOffsetWhere(TextView input, const std::function<bool(TextView start)>& reaches);

}  // namespace tavelnor
