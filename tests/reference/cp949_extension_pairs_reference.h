#pragma once
// KS Code with every CP949 extension pair made "?", as its rule reads: unit by unit from the
// start, a KS pair or an extension pair two bytes, any other byte one.
#include "core/unicode/cp949_extension_pairs.h"
#include "core/text/text.h"

namespace tavelnor::reference {

KsWithoutExtensionPairs ReplaceCp949ExtensionPairs(TextView ks);

}  // namespace tavelnor::reference
