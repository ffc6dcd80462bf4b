#pragma once
#include "cli/mail_road.h"
#include "core/text/text.h"

namespace tavelnor {

// Appends to `out` a header field's value as it came (folded, with raw 8-bit bytes or encoded
// words) in the message's code: unfolded and trimmed; each run of encoded words of one charset decoded and taken
// through the road with that charset (so a character split between two words joins again),
// the blanks between two encoded words dropped; the text around them through the road's
// detection. Encoded words inside quotes or next to other text are decoded as well, as mail
// programs wrote them there. A word that does not decode, or whose charset cannot be read, stays
// as it came, the latter noted for standard error.
void AppendHeaderValue(Text& out, TextView raw, MailTextConverter& converter);

}  // namespace tavelnor
