#pragma once
// ISO-2022-KR as its rules read, one byte at a time.
#include "core/text/text.h"

namespace tavelnor::reference {

// Walks the character view from the first byte to the first ESC $ ) C and removes it, with the
// CR LF right after it.
Text StripIsoDesignator(TextView text);

// SO and SI followed byte by byte from the state `shifted`, which ends in the state after the
// text; designators are bytes like any other.
Text DecodeShifts(TextView iso, bool& shifted);

// The designator removed as above, then SO and SI followed byte by byte.
Text ConvertIsoToKs(TextView iso);

// SO before the first high byte of a run, SI before the first byte after it, from the state
// `shifted`, which ends in the state after the text.
Text EncodeShifts(TextView ks, bool& shifted);

// The header, then the shifts as above, and SI at the end of a text that ends in a run.
Text ConvertKsToIso(TextView ks);

}  // namespace tavelnor::reference
