#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/text/text.h"

namespace tavelnor {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The text after its byte order mark, if it starts with one.
inline TextView WithoutByteOrderMark(TextView text) {
  return text.starts_with(Utf8ByteOrderMark) ? text.substr(Utf8ByteOrderMark.size()) : text;
}

// Whether the byte is one that continues a character (10xxxxxx), never the first of one.
inline bool IsUtf8ContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Appends `character` (a Unicode scalar value) to `out` in UTF-8.
void AppendUtf8(Text& out, char32_t character);

// The characters of `text` when it is strictly valid UTF-8: every character in its shortest
// form, no surrogate, nothing past U+10FFFF (so no 5- or 6-byte forms). None otherwise.
std::optional<std::u32string> DecodeUtf8(TextView text);

// Whether the text is strictly valid UTF-8, as DecodeUtf8 takes it.
bool IsValidUtf8(TextView text);

// The characters of a text that came in as UTF-8, without a byte order mark: strictly valid
// UTF-8 that starts with the mark or holds a character of U+0800 or above. KS Code and Shift-KS
// text of any length is almost never that, since its bytes seldom fall into UTF-8's pattern of
// a lead byte and continuation bytes, and its two-byte characters below U+0800 (C8 B8 is valid
// UTF-8) do not count. None for any other text.
std::optional<std::u32string> RecogniseUtf8Text(TextView text);

// Whether RecogniseUtf8Text takes the text, without decoding it.
bool IsUtf8Text(TextView text);

// Whether a text given in consecutive pieces may be strictly valid UTF-8, as IsValidUtf8 takes
// it: false from the first piece that shows bytes which no bytes after them can make valid.
// Scanning stops there, so KS Code or Shift-KS text costs its first Korean bytes.
class Utf8Validity {
 public:
  void Take(TextView piece);
  // Whether the whole text may be valid, once every piece was taken (a character cut short by
  // the end of the text then counts as valid: the answer errs only towards true).
  bool MayBeValid() const { return mayBeValid_; }

 private:
  // The bytes at the end of the pieces so far that begin a character the next piece ends.
  char cut_[4] = {};
  std::size_t cutSize_ = 0;
  bool mayBeValid_ = true;
};

}  // namespace tavelnor
