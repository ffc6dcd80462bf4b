#pragma once
// Eudora and 7bit as their rules read, byte by byte.
#include "core/text/text.h"

namespace tavelnor::reference {

// Each byte of 0x80 or more through EudoraTable, where it has an entry.
Text ConvertEudora(TextView text);

// The 7bit restoration after the answer `assumeHangulOnly`: the bytes of each run counted, an
// odd run's last byte set back. Empty for a text with a byte of 0x80 or more.
Text RestoreSevenBit(TextView text, bool assumeHangulOnly);

}  // namespace tavelnor::reference
