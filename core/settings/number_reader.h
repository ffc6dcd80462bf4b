#pragma once
// The program's number reader, which turns the text of a numeric setting into its value.
#include "core/text/text.h"

namespace tavelnor {

// Skips leading blanks, then takes either a decimal number (optional sign, digits, optional
// fraction) or "&H" and hexadecimal digits, and stops at the first byte that does not fit.
// One to four hexadecimal digits are a 16-bit, five to eight a 32-bit two's-complement value,
// so "&HFFFF" is -1 and "&H80000008" is -2147483640. No number, or more hexadecimal digits than
// a 32-bit value holds, gives 0.
double ReadNumber(TextView text);

}  // namespace tavelnor
