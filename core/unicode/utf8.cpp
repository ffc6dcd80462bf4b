#include "core/unicode/utf8.h"

#include <algorithm>
#include <cstring>

#include "core/text/byte_word.h"
#include "core/unicode/utf8_scan.h"

namespace tavelnor {

namespace {

constexpr char32_t FirstThreeByteCharacter = 0x800;

// The character at `index` when the bytes there are one in strictly valid UTF-8, and their
// count; a count of 0 when they are not.
struct Utf8Sequence {
  std::size_t length;
  char32_t character;
};

Utf8Sequence SequenceAt(TextView text, std::size_t index) {
  constexpr Utf8Sequence Invalid{0, 0};
  const unsigned char lead = ByteAt(text, index);
  std::size_t length = 0;
  char32_t character = 0;
  char32_t smallest = 0;
  if (lead < 0x80) return {1, lead};
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07;
    smallest = 0x10000;
  } else {
    return Invalid;  // a continuation byte, C0, C1, or the lead of a 5- or 6-byte form
  }
  if (index + length > text.size()) return Invalid;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char byte = ByteAt(text, index + k);
    if (!IsUtf8ContinuationByte(byte)) return Invalid;
    character = (character << 6) | (byte & 0x3F);
  }
  if (character < smallest || character > 0x10FFFF ||
      (character >= 0xD800 && character <= 0xDFFF)) {
    return Invalid;
  }
  return {length, character};
}

// Calls visit(character) for every character of `text` while it is strictly valid UTF-8;
// false at the first byte that is not.
template <typename Visit>
bool ForEachUtf8Character(TextView text, Visit&& visit) {
  for (std::size_t index = 0; index < text.size();) {
    const Utf8Sequence sequence = SequenceAt(text, index);
    if (sequence.length == 0) return false;
    visit(sequence.character);
    index += sequence.length;
  }
  return true;
}

// The index of the first byte of 0x80 or more from `index` on, or the text's size: sixteen
// bytes at a time, so that the ASCII of mail, or a 7-bit text whole, costs little.
std::size_t SkipAscii(TextView text, std::size_t index) {
  for (; index + 2 * ByteWordSize <= text.size(); index += 2 * ByteWordSize) {
    const ByteWord first = LoadByteWord(text.substr(index));
    const ByteWord second = LoadByteWord(text.substr(index + ByteWordSize));
    if (((first | second) & HighBits) != 0) break;
  }
  while (index < text.size() && ByteAt(text, index) < 0x80) ++index;
  return index;
}

// The count of bytes a character has that begins with `lead`; 0 for a byte no character
// begins with.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether `bytes` are the start of a character that more bytes could complete: a lead byte and
// continuation bytes, fewer than the lead asks for.
bool IsCutCharacter(TextView bytes) {
  if (bytes.empty() || bytes.size() >= SequenceLength(ByteAt(bytes, 0))) return false;
  for (std::size_t index = 1; index < bytes.size(); ++index) {
    if (!IsUtf8ContinuationByte(ByteAt(bytes, index))) return false;
  }
  return true;
}

// The length of the longest start of `text` made of whole valid characters.
std::size_t ValidPrefixLength(TextView text) {
  std::size_t index = 0;
  while ((index = SkipAscii(text, index)) < text.size()) {
    const Utf8Sequence sequence = SequenceAt(text, index);
    if (sequence.length == 0) break;
    index += sequence.length;
  }
  return index;
}

// The characters of `text`, which must be valid.
std::u32string CharactersOf(TextView text) {
  std::u32string characters;
  characters.reserve(text.size());
  ForEachUtf8Character(text, [&](char32_t character) { characters.push_back(character); });
  return characters;
}

}  // namespace

void AppendUtf8(Text& out, char32_t character) {
  if (character < 0x80) {
    out.push_back(static_cast<char>(character));
  } else if (character < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (character >> 6)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else if (character < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (character >> 12)));
    out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (character >> 18)));
    out.push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  }
}

// Both check the bytes first, so a text that is not taken (most often its first high byte
// tells) costs no copy.
std::optional<std::u32string> DecodeUtf8(TextView text) {
  if (!ForEachUtf8Character(text, [](char32_t) {})) return std::nullopt;
  return CharactersOf(text);
}

namespace {

// One pass that stops at the first byte that is not UTF-8: in KS Code or Shift-KS text mostly
// its first Korean byte.
Utf8Scan ScanUtf8Plainly(TextView text) {
  Utf8Scan scan;
  std::size_t index = 0;
  while ((index = SkipAscii(text, index)) < text.size()) {
    const Utf8Sequence sequence = SequenceAt(text, index);
    if (sequence.length == 0) return scan;
    scan.holdsThreeByteCharacter |= sequence.character >= FirstThreeByteCharacter;
    index += sequence.length;
  }
  scan.valid = true;
  return scan;
}

Utf8Scan ScanUtf8(TextView text) {
  if (const std::optional<Utf8Scan> scan = ScanUtf8WithVectors(text)) return *scan;
  return ScanUtf8Plainly(text);
}

}  // namespace

bool IsValidUtf8(TextView text) { return ScanUtf8(text).valid; }

bool IsUtf8Text(TextView text) {
  const Utf8Scan scan = ScanUtf8(text);
  return scan.valid && (text.starts_with(Utf8ByteOrderMark) || scan.holdsThreeByteCharacter);
}

void Utf8Validity::Take(TextView piece) {
  if (!mayBeValid_ || piece.empty()) return;
  if (cutSize_ > 0) {
    // The character cut at the last piece's end, with what this piece adds of it.
    char joined[8];
    std::memcpy(joined, cut_, cutSize_);
    const std::size_t added = std::min(piece.size(), std::size_t{4});
    std::memcpy(joined + cutSize_, piece.data(), added);
    const TextView start(joined, cutSize_ + added);
    const Utf8Sequence sequence = SequenceAt(start, 0);
    if (sequence.length == 0) {
      if (!IsCutCharacter(start) || added < piece.size()) {
        mayBeValid_ = false;
        return;
      }
      std::memcpy(cut_, joined, start.size());
      cutSize_ = start.size();
      return;
    }
    piece.remove_prefix(sequence.length - cutSize_);
    cutSize_ = 0;
  }
  const TextView rest = piece.substr(ValidPrefixLength(piece));
  if (rest.empty()) return;
  if (!IsCutCharacter(rest)) {
    mayBeValid_ = false;
    return;
  }
  std::memcpy(cut_, rest.data(), rest.size());
  cutSize_ = rest.size();
}

std::optional<std::u32string> RecogniseUtf8Text(TextView text) {
  if (!IsUtf8Text(text)) return std::nullopt;
  text = WithoutByteOrderMark(text);
  return CharactersOf(text);
}

}  // namespace tavelnor
