#pragma once
// The display codec: the text box holds bytes, a widget shows Unicode. A text is cut into units
// by the charset of the font, and each unit is shown as exactly one code point, so the caret and
// the selection never split a character:
//
//   ShiftKs   character view; a pair through Shift-KS -> KS -> Unicode, 0xA1-0xDF as half-width
//             katakana (U+FF61...), ASCII as itself
//   Ks        a pair of bytes 0xA1-0xFE through KS X 1001, else one byte; ASCII as itself
//   Japanese  character view through CP932
//
// For every charset:
// - CR LF is one unit, the line break, shown as U+000A.
// - A lone LF (how programs here end lines) is a line break too, of its own kind: U+2028, the
//   line separator, which the widget breaks the line at.
// - A lone CR and every other byte below 0x20 except TAB are shown as their Control Picture,
//   U+2400 + byte (U+240D, U+241B...).
// - A unit with no mapping is shown as U+F0000 + its code (its byte, or 256 * lead + trail).
// So decoding is lossless: encoding the decoded text gives back the very same bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/korean/font_charset.h"
#include "core/text/text.h"

namespace tavelnor {

inline constexpr char32_t DisplayLineBreak = U'\n';
inline constexpr char32_t DisplayLoneLineFeed = 0x2028;
inline constexpr char32_t FirstControlPicture = 0x2400;
inline constexpr char32_t FirstUnmappedUnit = 0xF0000;

// Bytes taken by the unit that starts at `index`: 1 or 2.
std::size_t DisplayUnitWidthAt(FontCharset charset, TextView text, std::size_t index);

// One code point per unit of `text`.
std::u32string DecodeForDisplay(FontCharset charset, TextView text);

struct DisplayEncoding {
  Text bytes;  // the whole text encoded, when nothing is refused
  // The index of the first character that the charset cannot hold; `bytes` is then incomplete.
  std::optional<std::size_t> refusedIndex;
};

// Encodes shown or typed text back into bytes. Besides what decoding gives, it takes U+000D,
// U+000D U+000A and U+2029 as a line break (CR LF), as the widget does, and any other C0
// control as its byte.
DisplayEncoding EncodeForDisplay(FontCharset charset, std::u32string_view text);

// Unit index <-> byte offset over one text, built in one pass. Keeps the byte offset of every
// CheckpointSpacing-th unit only (a 16 MiB text costs at most 2 MiB), so a lookup reads at most
// that many units. The text must outlive the map and stay unchanged.
class DisplayUnitMap {
 public:
  static constexpr std::size_t CheckpointSpacing = 64;

  DisplayUnitMap(FontCharset charset, TextView text);

  std::size_t UnitCount() const { return unitCount_; }

  // The byte offset where unit `unit` starts; UnitCount() or more gives the text's size.
  std::size_t ByteOffsetOfUnit(std::size_t unit) const;

  // The index of the unit that holds byte `offset`; the text's size or more gives UnitCount().
  std::size_t UnitAtByteOffset(std::size_t offset) const;

 private:
  FontCharset charset_;
  TextView text_;
  std::size_t unitCount_ = 0;
  std::vector<std::size_t> checkpoints_;  // byte offset of unit k * CheckpointSpacing
};

}  // namespace tavelnor
