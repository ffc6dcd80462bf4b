#pragma once
// KS Code as CP949 reads it, for the codes that cannot hold CP949's extension pairs
// (core/unicode/cp949_pair.h): walked unit by unit from the start, a KS pair is two bytes, an extension
// pair two bytes, any other byte one, so that the bytes of an extension pair never pair with
// their neighbours.
#include <cstddef>

#include "core/text/text.h"

namespace tavelnor {

// Where the first CP949 extension pair of the KS Code `ks` starts, or TextView::npos. A text
// without one is only searched, with vectors where the processor has them.
std::size_t FindCp949ExtensionPair(TextView ks);

struct KsWithoutExtensionPairs {
  Text text;
  std::size_t replaced = 0;  // extension pairs that became "?"
};

// Every CP949 extension pair of the KS Code `ks` made one "?", in the text's own bytes; every
// other byte stays. A text without one is given back as it is.
KsWithoutExtensionPairs ReplaceCp949ExtensionPairs(Text ks);

}  // namespace tavelnor
