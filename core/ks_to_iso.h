#pragma once
#include "core/text.h"

namespace tavelnor {

// KS Code to ISO-2022-KR: a designator line, then SO/SI sections; spaces stay inside a
// section and no SI is added at the end.
Text ConvertKsToIso(TextView text);

}  // namespace tavelnor
