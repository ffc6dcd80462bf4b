#pragma once
// How the settings file's layout reads its text, plainly: its lines, the blanks around a name
// or value, and names compared without regard to the case of ASCII letters.
#include <vector>

#include "core/text/text.h"

namespace tavelnor::reference {

// Each line with its line break; the last one may have none.
std::vector<TextView> LinesOf(TextView contents);

// Without the spaces, tabs, CRs, form feeds and vertical tabs around it.
TextView TrimmedOfBlanks(TextView text);

bool SameProfileName(TextView a, TextView b);

}  // namespace tavelnor::reference
