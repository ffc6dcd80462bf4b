#pragma once
#include <cstddef>

#include "core/text/text.h"

namespace tavelnor {

struct Utf8Counts {
  std::size_t unmappedCount = 0;        // units shown as U+FFFD
  std::size_t firstUnmappedOffset = 0;  // byte offset in the KS text of the first; 0 when none
};

// KS Code to UTF-8, read as CP949 reads it: a pair of bytes 0xA1-0xFE through KS X 1001, a
// CP949 extension pair (core/unicode/cp949_pair.h) as its Hangul syllable, bytes below 0x80 (ASCII,
// control bytes, CR LF) as themselves, and every unit without a mapping (an unmapped pair, any
// other byte of 0x80 or more) as U+FFFD, counted for the caller's one report. Never fails, so
// the UTF-8 is given to `write` as it is made, in pieces of up to about a megabyte: a large
// text is never held twice.
Utf8Counts ConvertKsToUtf8(TextView text, const TextSink& write);

}  // namespace tavelnor
