/*
 * Cuts a byte text into units of one or two bytes, shows each as one code point, and turns shown
 * or typed text back into bytes. DisplayUnitWidthAt alone decides where units end, and both
 * DecodeForDisplay and DisplayUnitMap step by it, so an index into the shown text is also a unit
 * index of the map. EncodeForDisplay reverses the decoding through CodeOf and stops at the first
 * character the charset cannot hold.
 */
#include "core/korean/display_codec.h"

#include <algorithm>

#include "core/text/ks_pair.h"
#include "core/unicode/unicode_tables.h"

namespace tavelnor {

namespace {

constexpr unsigned char Cr = 0x0D;
constexpr unsigned char Lf = 0x0A;
constexpr unsigned char Tab = 0x09;
// The bytes 0xA1-0xDF lie in the same order as U+FF61-U+FF9F, so one offset converts both ways:
// 0xB1 is 0x10 past the first and gives U+FF71.
constexpr char32_t FirstHalfWidthKatakana = 0xFF61;
constexpr unsigned FirstHalfWidthKatakanaByte = 0xA1;
constexpr unsigned LastHalfWidthKatakanaByte = 0xDF;
constexpr char32_t ParagraphSeparator = 0x2029;

bool IsCrLfAt(TextView text, std::size_t index) {
  return ByteAt(text, index) == Cr && index + 1 < text.size() && ByteAt(text, index + 1) == Lf;
}

char32_t Unmapped(unsigned code) { return FirstUnmappedUnit + code; }

char32_t OrUnmapped(char32_t character, unsigned code) {
  return character == NoUnicode ? Unmapped(code) : character;
}

char32_t DecodeByte(FontCharset charset, unsigned byte) {
  // LF must be tested before the control range, which would otherwise show it as U+240A instead of
  // a line break.
  if (byte == Lf) return DisplayLoneLineFeed;
  if (byte < 0x20 && byte != Tab) return FirstControlPicture + byte;
  if (byte < 0x80) return byte;
  switch (charset) {
    case FontCharset::ShiftKs:
      if (byte >= FirstHalfWidthKatakanaByte && byte <= LastHalfWidthKatakanaByte) {
        return FirstHalfWidthKatakana + (byte - FirstHalfWidthKatakanaByte);
      }
      return Unmapped(byte);
    case FontCharset::Ks:
      return Unmapped(byte);
    case FontCharset::Japanese:
      return OrUnmapped(UnicodeOfCp932Byte(byte), byte);
  }
  return Unmapped(byte);
}

char32_t DecodePair(FontCharset charset, unsigned lead, unsigned trail) {
  const unsigned code = lead * 256 + trail;
  switch (charset) {
    case FontCharset::ShiftKs: {
      // Failures keep the Shift-KS code, not the KS one, so that encoding finds the original two
      // bytes again.
      if (!IsShiftKsFormOfKsPair(lead, trail)) return Unmapped(code);
      const KsPair ks = KsPairOfShiftKsPair(lead, trail);
      return OrUnmapped(UnicodeOfKsPair(ks.first, ks.second), code);
    }
    case FontCharset::Ks:
      return OrUnmapped(UnicodeOfKsPair(lead, trail), code);
    case FontCharset::Japanese:
      return OrUnmapped(UnicodeOfCp932Pair(lead, trail), code);
  }
  return Unmapped(code);
}

// Whether `lead` `trail` is a two-byte unit of the charset, as an unmapped unit must be.
bool IsPairUnit(FontCharset charset, unsigned lead, unsigned trail) {
  // For the other charsets the lead byte alone decides, so an unmapped pair with an odd trail byte
  // still encodes.
  if (charset == FontCharset::Ks) return IsKsPairByte(lead) && IsKsPairByte(trail);
  return IsLeadByte(static_cast<unsigned char>(lead));
}

// The code of a character of the charset's own repertoire, or NoCode.
unsigned CodeOfCharacter(FontCharset charset, char32_t character) {
  switch (charset) {
    case FontCharset::ShiftKs: {
      if (character >= FirstHalfWidthKatakana &&
          character <= FirstHalfWidthKatakana +
                           (LastHalfWidthKatakanaByte - FirstHalfWidthKatakanaByte)) {
        return FirstHalfWidthKatakanaByte + (character - FirstHalfWidthKatakana);
      }
      const unsigned ks = KsCodeOfUnicode(character);
      if (ks == NoCode) return NoCode;
      return static_cast<unsigned>(ShiftKsCodeOfKsPair(ks >> 8, ks & 0xFF));
    }
    case FontCharset::Ks:
      return KsCodeOfUnicode(character);
    case FontCharset::Japanese:
      return Cp932CodeOfUnicode(character);
  }
  return NoCode;
}

// The code of one shown or typed character (not a line break), or NoCode.
unsigned CodeOf(FontCharset charset, char32_t character) {
  // Typed controls, TAB included, pass as their own byte; EncodeForDisplay has already taken CR
  // and LF as line breaks.
  if (character < 0x80) return character;
  if (character >= FirstControlPicture && character < FirstControlPicture + 0x20) {
    return character - FirstControlPicture;
  }
  // Undoes Unmapped: U+F8140 gives 0x8140, accepted where 0x81 can lead a pair. A code such as
  // 0x1234, whose first byte cannot, is refused.
  if (character >= FirstUnmappedUnit && character <= FirstUnmappedUnit + 0xFFFF) {
    const unsigned code = character - FirstUnmappedUnit;
    if (code <= 0xFF || IsPairUnit(charset, code >> 8, code & 0xFF)) return code;
    return NoCode;
  }
  return CodeOfCharacter(charset, character);
}

}  // namespace

std::size_t DisplayUnitWidthAt(FontCharset charset, TextView text, std::size_t index) {
  // CR LF comes first so that it is one unit in every charset.
  if (IsCrLfAt(text, index)) return 2;
  if (charset == FontCharset::Ks) return IsKsPairAt(text, index) ? 2 : 1;
  return CharacterWidthAt(text, index);
}

std::u32string DecodeForDisplay(FontCharset charset, TextView text) {
  std::u32string shown;
  // A unit takes at least one byte, so the byte count bounds the code points.
  shown.reserve(text.size());
  for (std::size_t index = 0; index < text.size();) {
    const std::size_t width = DisplayUnitWidthAt(charset, text, index);
    if (width == 1) {
      shown.push_back(DecodeByte(charset, ByteAt(text, index)));
    } else if (IsCrLfAt(text, index)) {
      shown.push_back(DisplayLineBreak);
    } else {
      shown.push_back(DecodePair(charset, ByteAt(text, index), ByteAt(text, index + 1)));
    }
    index += width;
  }
  return shown;
}

DisplayEncoding EncodeForDisplay(FontCharset charset, std::u32string_view text) {
  DisplayEncoding result;
  // No character gives more than two bytes.
  result.bytes.reserve(text.size() * 2);
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char32_t character = text[index];
    if (character == DisplayLoneLineFeed) {
      result.bytes.push_back('\n');
      continue;
    }
    if (character == U'\r' || character == DisplayLineBreak || character == ParagraphSeparator) {
      // Skips the LF of a CR LF, which would otherwise add a second line break, as U+000A is one
      // by itself.
      if (character == U'\r' && index + 1 < text.size() && text[index + 1] == U'\n') ++index;
      result.bytes.append(CrLf);
      continue;
    }
    const unsigned code = CodeOf(charset, character);
    if (code == NoCode) {
      // The bytes encoded before the refused character stay in the result.
      result.refusedIndex = index;
      return result;
    }
    AppendCode(result.bytes, code);
  }
  return result;
}

DisplayUnitMap::DisplayUnitMap(FontCharset charset, TextView text)
    : charset_(charset), text_(text) {
  checkpoints_.reserve(text.size() / CheckpointSpacing + 1);
  for (std::size_t index = 0; index < text.size(); ++unitCount_) {
    // The offset is stored before the step past the unit, so entry 0 is byte 0 and entry 1 is the
    // start of unit 64. An empty text stores none.
    if (unitCount_ % CheckpointSpacing == 0) checkpoints_.push_back(index);
    index += DisplayUnitWidthAt(charset, text, index);
  }
}

std::size_t DisplayUnitMap::ByteOffsetOfUnit(std::size_t unit) const {
  // Also keeps the checkpoint index in range, and covers the empty text.
  if (unit >= unitCount_) return text_.size();
  // Unit 130 starts from checkpoint 2, which is unit 128, and walks two units on.
  std::size_t offset = checkpoints_[unit / CheckpointSpacing];
  for (std::size_t k = unit % CheckpointSpacing; k > 0; --k) {
    offset += DisplayUnitWidthAt(charset_, text_, offset);
  }
  return offset;
}

std::size_t DisplayUnitMap::UnitAtByteOffset(std::size_t offset) const {
  if (offset >= text_.size()) return unitCount_;
  // Finds the first checkpoint past the offset; the one before it is at or below the offset. It
  // exists because a text that gets here is not empty and its first checkpoint is 0.
  const auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), offset);
  const std::size_t checkpoint = static_cast<std::size_t>(after - checkpoints_.begin()) - 1;
  std::size_t unit = checkpoint * CheckpointSpacing;
  // Needs no end test: the offset lies inside the text, so some unit ends past it. An offset on
  // the second byte of a pair gives that pair's unit.
  for (std::size_t start = checkpoints_[checkpoint];; ++unit) {
    const std::size_t end = start + DisplayUnitWidthAt(charset_, text_, start);
    if (end > offset) return unit;
    start = end;
  }
}

}  // namespace tavelnor
