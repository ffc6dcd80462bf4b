#pragma once
// The Shift-JIS conversion as its rule reads: a plain walk over the characters, the first pair
// of the table's range whose source is the character (found from one ordered pass over the
// range; a pair that CP932 holds twice is read as its twin), and the last character of the
// output found by reading the whole output again at every voicing mark.
#include <optional>
#include <vector>

#include "core/messages/left_over_pair.h"
#include "core/text/text.h"

namespace tavelnor::reference {

// One pair of "conv.dat": the double-byte pairs come first, then the half-width ones.
struct ConvPair {
  Text source;
  Text target;
};

// `table` holds every pair of the file, in its order. An empty double-byte target gives "<NA>".
Text ConvertShiftJisToShiftKs(TextView text, const std::vector<ConvPair>& table);

// The first double-byte character that no pair has and whose bytes no conversion out of
// Shift-KS takes, with its line and column, found by the same walk.
std::optional<LeftOverPair> FirstLeftOverPair(TextView text, const std::vector<ConvPair>& table);

}  // namespace tavelnor::reference
