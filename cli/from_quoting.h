#pragma once
// The quoting of body lines that would start a message in an mbox folder. Every line that
// begins "From ", after any number of ">", takes one ">" more when written and gives one back
// when read, so that a folder's messages split back as they were written and a line that
// began ">From " comes back as it was. A folder whose writer quoted only "From " lines reads
// back right too, but for its own ">From " lines, which lose a ">".
#include "core/text/text.h"

namespace tavelnor {

// Appends to `out` `text` with every line "From ", ">From ", ">>From "... given one ">" more.
void AppendQuotingFromLines(Text& out, TextView text);
Text QuoteFromLines(TextView text);

// `text` with every line ">From ", ">>From "... given one ">" less, in its own bytes.
Text UnquoteFromLines(Text text);

}  // namespace tavelnor
