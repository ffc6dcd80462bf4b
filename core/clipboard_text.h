#pragma once
#include <string_view>

#include "core/text.h"

namespace tavelnor {

// Unicode text from another program's clipboard as the bytes a paste takes, chosen for the
// whole text: holding Hangul, as KS Code (CP932 for what KS X 1001 lacks); else, every
// character below U+0100, as Latin-1 (so KS Code shown as Latin-1 comes back as its bytes);
// else as CP932 (so Japanese text, and Korean mail shown as CP932, comes back as its bytes). A
// character that fits none becomes "?". A line feed without a carriage return before it
// becomes CR LF, the document's line break, as other programs here end lines with LF alone.
Text ConvertClipboardTextToBytes(std::u32string_view text);

}  // namespace tavelnor
