#pragma once
#include "core/text/text.h"

namespace tavelnor {

// KS Code to ISO-2022-KR: a designator line, then every run of Korean bytes in an SO ... SI
// section. Every byte below 0x80 (space, CR and LF included) stands outside a section, and a
// text that ends in Korean ends with SI, so every section holds only KS pairs, as decoders of
// today's systems require.
Text ConvertKsToIso(TextView text);

// The same ISO-2022-KR given to `write` as it is made, in pieces of about a megabyte: it never
// fails, so a large text need not be held twice.
void ConvertKsToIso(TextView text, const TextSink& write);

}  // namespace tavelnor
