#pragma once
#include "core/messages/conversion_prompts.h"
#include "core/text/growing_text.h"
#include "core/text/text.h"

namespace tavelnor {

// Sets the eighth bit again on the bytes of Korean characters in text whose eighth bits were
// stripped, into a new text of the same length. Asks the Hangul-only question first, on every
// call; returns the empty string when the text holds a byte of 0x80 or more (it is not 7-bit
// text).
Text RestoreSevenBit(TextView text, ConversionPrompts& prompts);

// The same in the text's own bytes.
Text RestoreSevenBit(Text&& text, ConversionPrompts& prompts);

// The same, with the question's answer given, to `take` in pieces, one after another, from one
// reused buffer, until it asks for no more. False when the text is not 7-bit text, after the
// pieces before the block that shows it.
bool RestoreSevenBit(TextView text, bool assumeHangulOnly, const PieceTaker& take);

}  // namespace tavelnor
