#pragma once
#include <optional>
#include <string>

#include "core/gateway/conv_table.h"
#include "core/messages/conversion_prompts.h"
#include "core/messages/left_over_pair.h"
#include "core/text/text.h"

namespace tavelnor {

// Japanese Shift-JIS to Shift-KS through the table file at `convDatPath`, read afresh on every
// call (53 when missing, 62 when short). Half-width voicing marks merge into the kana before
// them. Reports once through `prompts` when the result holds "<NA>".
Text ConvertShiftJisToShiftKs(TextView text, const std::string& convDatPath,
                              ConversionPrompts& prompts);

// The same through a table already loaded.
Text ConvertShiftJisToShiftKs(TextView text, const ConvTable& table, ConversionPrompts& prompts);

// A left-over pair is a double-byte character that no pair has and that no Korean code holds,
// as ShiftKsPairFits tells (a first byte of 0xF1 or more, for one). It is copied as it came, and
// no conversion out of Shift-KS can take it.
struct ShiftJisConversion {
  Text text;
  std::optional<LeftOverPair> firstLeftOver;
};

// The same, telling the first left-over pair of the text, if any.
ShiftJisConversion ConvertShiftJisNotingLeftOver(TextView text, const ConvTable& table,
                                                 ConversionPrompts& prompts);

}  // namespace tavelnor
