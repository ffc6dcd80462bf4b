#pragma once
#include "core/text.h"

namespace tavelnor {

// ISO-2022-KR to KS Code: strips the first designator, then decodes the SO/SI sections.
Text ConvertIsoToKs(TextView text);

}  // namespace tavelnor
