#pragma once
// Where double-byte pairs start, walked one bit or one byte at a time.
#include <cstddef>
#include <vector>

#include "core/text/pair_starts.h"

namespace tavelnor::reference {

// From the first bit of a block: a starter that is not a second byte starts a pair.
ByteBits PairStarts(ByteBits starters, bool firstIsSecond);

// The first bytes of the pairs of `text`: a byte of 0x80 or more that is not a second byte
// starts a pair when a byte follows it.
std::vector<std::size_t> PairsOf(TextView text);

}  // namespace tavelnor::reference
