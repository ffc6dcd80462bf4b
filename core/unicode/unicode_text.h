#pragma once
#include <cstddef>
#include <string_view>

#include "core/text/text.h"

namespace tavelnor {

struct UnicodeBytes {
  Text bytes;
  std::size_t unfitCharacters = 0;  // characters that became "?"
  bool isKsCode = false;  // the bytes are KS Code, not bytes that may be another code's
};

// What is known of Unicode text that is to become bytes.
enum class UnicodeReading {
  // Another program's text, which may be Korean that it showed as Japanese or Latin-1 garbage.
  MayBeMojibake,
  // Text plainly meant as it reads (a believed label, --from utf-8, Japanese text).
  AsItReads,
};

// Unicode text from another program (its clipboard text, a UTF-8 file) as the bytes the road
// takes. Read as it reads, it is KS Code. Otherwise the code is chosen for the whole text:
// holding Hangul, KS Code; else, every character below U+0100, Latin-1 (so KS Code shown as
// Latin-1 comes back as its bytes); else CP932 (so Japanese text, and Korean mail shown as
// CP932, comes back as its bytes). A character the chosen code lacks becomes "?": in KS text,
// CP932 bytes would be read as KS pairs. Line ends stay as they are.
UnicodeBytes ConvertUnicodeTextToBytes(std::u32string_view text,
                                       UnicodeReading reading = UnicodeReading::MayBeMojibake);

// Whether the text is plainly Japanese rather than Korean shown as Japanese garbage, which is
// mostly kanji: at least a fifth of its characters past ASCII are kana.
bool IsPlainlyJapanese(std::u32string_view text);

// Another program's clipboard text by the same rule, and a line feed without a carriage return
// before it becomes CR LF, the document's line break, as programs here end lines with LF alone.
UnicodeBytes ConvertClipboardTextToBytes(std::u32string_view text);

}  // namespace tavelnor
