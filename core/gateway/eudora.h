#pragma once
#include <array>
#include <optional>

#include "core/text/growing_text.h"
#include "core/text/text.h"

namespace tavelnor {

// Macintosh codes 0x80-0xFF to ISO 8859-1; an empty entry leaves the byte as it is.
extern const std::array<std::optional<unsigned char>, 128> EudoraTable;

// Passes every byte of 0x80 or more through EudoraTable, once, into a new text. Same length;
// never fails.
Text ConvertEudora(TextView text);

// The same in the text's own bytes.
Text ConvertEudora(Text&& text);

// The same given to `take` in pieces, one after another, from one reused buffer, until it asks
// for no more.
void ConvertEudora(TextView text, const PieceTaker& take);

}  // namespace tavelnor
