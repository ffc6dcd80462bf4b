#pragma once
#include <string>

#include "core/conv_table.h"
#include "core/conversion_prompts.h"
#include "core/text.h"

namespace tavelnor {

// Japanese Shift-JIS to Shift-KS through the table file at `convDatPath`, read afresh on every
// call (53 when missing, 62 when short). Half-width voicing marks merge into the kana before
// them. Reports once through `prompts` when the result holds "<NA>".
Text ConvertShiftJisToShiftKs(TextView text, const std::string& convDatPath,
                              ConversionPrompts& prompts);

// The same through a table already loaded.
Text ConvertShiftJisToShiftKs(TextView text, const ConvTable& table, ConversionPrompts& prompts);

}  // namespace tavelnor
