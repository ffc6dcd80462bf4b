#pragma once
// What tavelnor-convert does with a whole input, apart from reading it and writing out.
#include <cstddef>
#include <optional>

#include "cli/filter_options.h"
#include "core/messages/conversion_prompts.h"
#include "core/incoming_road.h"
#include "core/unicode/ks_to_utf8.h"
#include "core/text/text.h"

namespace tavelnor {

struct FilterResult {
  IncomingRefusal refusal = IncomingRefusal::None;  // then nothing was written
  bool notUtf8 = false;  // --from utf-8 on a text that is not UTF-8; nothing was written
  // Characters of Unicode input that became "?", and CP949 extension pairs of KS input that
  // did on the way into Shift-KS or ISO-2022-KR.
  std::size_t unfitCharacters = 0;
  // UTF-8 output only: the units of the KS Code text that became U+FFFD, and where in the
  // input the first of them starts.
  std::size_t unmappedUnits = 0;
  std::size_t firstUnmappedOffset = 0;
};

// Converts `input` as the options ask: the Code Change table for --from, the road's kind for
// --detect, else the whole road, and gives the output to `write`: nothing before the whole
// text is known to convert, then whole, or in pieces as a last step that cannot fail makes
// them. The input's bytes are only read; they are copied only where a converter must hold its
// result. Errors of the converters and of `write` pass through.
FilterResult RunFilter(TextView input, const FilterOptions& options, ConversionPrompts& prompts,
                       const TextSink& write);

struct OutputText {
  Text text;
  std::size_t unfitCharacters = 0;  // CP949 extension pairs that became "?"
};

// A KS Code text in a document code, as the road converts it: a CP949 extension pair that the
// code cannot hold becomes "?". Like the road, it leaves a text that holds no byte of 0x80 or
// more as it is. Errors of the converters pass through.
OutputText ConvertKsForOutput(Text ks, DocumentCode to);

}  // namespace tavelnor
