#pragma once
// The text model: every text is a byte string in the Japanese system's code page form.
// Two views are used: the bytes in order, and the character view, in which a lead byte
// 0x81-0x9F or 0xE0-0xFC forms one double-byte character with the byte after it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tavelnor {

using Text = std::string;
using TextView = std::string_view;

inline constexpr std::string_view CrLf = "\r\n";

// Takes each consecutive piece of a converted text, in order.
using TextSink = std::function<void(TextView piece)>;

constexpr unsigned char ByteAt(TextView text, std::size_t index) {
  return static_cast<unsigned char>(text[index]);
}

constexpr bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Bytes taken by the character that starts at `index`: 2 for a lead byte with a byte after
// it, else 1 (a lead byte at the very end is a one-byte character).
constexpr std::size_t CharacterWidthAt(TextView text, std::size_t index) {
  return IsLeadByte(ByteAt(text, index)) && index + 1 < text.size() ? 2 : 1;
}

// The code of the character at `index`: its byte value, or 256 * first + second.
constexpr unsigned CharacterCodeAt(TextView text, std::size_t index) {
  return CharacterWidthAt(text, index) == 2 ? ByteAt(text, index) * 256u + ByteAt(text, index + 1)
                                            : ByteAt(text, index);
}

std::size_t LengthInCharacters(TextView text);

// True exactly when the two lengths of the text differ.
bool ContainsDoubleByteCharacter(TextView text);

// True when a byte of the text is 0x80 or more: the text is not 7-bit.
bool HoldsEightBitByte(TextView text);

// Calls visit(index, width) for every character of the text, in order.
template <typename Visit>
void ForEachCharacter(TextView text, Visit&& visit) {
  for (std::size_t index = 0; index < text.size();) {
    const std::size_t width = CharacterWidthAt(text, index);
    visit(index, width);
    index += width;
  }
}

}  // namespace tavelnor
