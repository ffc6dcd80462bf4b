/*
 * Decodes UTF-8 strictly and decides whether a text is to be taken as UTF-8. DecodeUtf8 refuses
 * the whole text at its first bad sequence. RecogniseUtf8Text takes off a byte order mark, decodes
 * the rest and, without a mark, asks for a character of three bytes or more.
 */
#include "tests/reference/utf8_reference.h"

#include <algorithm>

#include "core/unicode/utf8.h"

namespace tavelnor::reference {

std::optional<std::u32string> DecodeUtf8(TextView text) {
  std::u32string characters;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned lead = ByteAt(text, i);
    // The count of bytes the lead byte announces, and the bits it gives.
    std::size_t count;
    char32_t character;
    if (lead <= 0x7F) {
      count = 1;
      character = lead;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
      count = 2;
      character = lead - 0xC0;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      count = 3;
      character = lead - 0xE0;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
      count = 4;
      character = lead - 0xF0;
    } else {
      return std::nullopt;
    }
    // Must come before the loop, which reads up to count - 1 bytes past the lead. The subtraction
    // cannot wrap, as i is below the size.
    if (text.size() - i < count) return std::nullopt;
    for (std::size_t k = 1; k < count; ++k) {
      const unsigned byte = ByteAt(text, i + k);
      if (byte < 0x80 || byte > 0xBF) return std::nullopt;
      character = character * 64 + (byte - 0x80);
    }
    // Indexed by count, with entry 0 as filler. The bytes 0xC0 0x80 give 0 with a count of 2,
    // which is below 0x80 and so refused.
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < shortest[count] || character > 0x10FFFF) return std::nullopt;
    if (character >= 0xD800 && character <= 0xDFFF) return std::nullopt;
    characters.push_back(character);
    i += count;
  }
  return characters;
}

std::optional<std::u32string> RecogniseUtf8Text(TextView text) {
  const bool marked = text.starts_with(Utf8ByteOrderMark);
  if (marked) text.remove_prefix(Utf8ByteOrderMark.size());
  std::optional<std::u32string> characters = DecodeUtf8(text);
  if (!characters) return std::nullopt;
  const bool wide =
      std::any_of(characters->begin(), characters->end(), [](char32_t c) { return c >= 0x800; });
  // Plain ASCII without a mark is refused, while a mark with nothing after it gives an empty
  // string.
  if (!marked && !wide) return std::nullopt;
  return characters;
}

}  // namespace tavelnor::reference
