#pragma once
// What tavelnor-convert does with a whole input, apart from reading and writing it.
#include <cstddef>

#include "cli/filter_options.h"
#include "core/conversion_prompts.h"
#include "core/incoming_road.h"
#include "core/text.h"

namespace tavelnor {

struct FilterResult {
  IncomingRefusal refusal = IncomingRefusal::None;
  bool notUtf8 = false;  // --from utf-8 on a text that is not UTF-8; nothing is converted
  Text output;           // empty on a refusal
  // Characters of Unicode input that became "?".
  std::size_t unfitCharacters = 0;
  // UTF-8 output only: the units of the KS Code text that became U+FFFD, and where in the
  // input the first of them starts.
  std::size_t unmappedUnits = 0;
  std::size_t firstUnmappedOffset = 0;
};

// Converts `input` as the options ask: the Code Change table for --from, the road's kind for
// --detect, else the whole road. Errors of the converters pass through.
FilterResult RunFilter(TextView input, const FilterOptions& options, ConversionPrompts& prompts);

}  // namespace tavelnor
