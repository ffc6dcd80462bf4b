#pragma once
// KS Code to UTF-8 as its rule reads: unit by unit (a KS pair, a CP949 extension pair, or one
// byte), each pair looked up and encoded on its own.
#include <cstddef>

#include "core/text/text.h"

namespace tavelnor::reference {

struct Utf8Conversion {
  Text utf8;
  std::size_t unmappedCount = 0;
  std::size_t firstUnmappedOffset = 0;
};

Utf8Conversion ConvertKsToUtf8(TextView text);

}  // namespace tavelnor::reference
