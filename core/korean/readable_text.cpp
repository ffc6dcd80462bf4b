#include "core/korean/readable_text.h"

#include <string>

#include "core/korean/display_codec.h"
#include "core/korean/iso_designator.h"
#include "core/korean/iso_to_ks.h"
#include "core/unicode/utf8.h"

namespace tavelnor {

namespace {

// KS Code from ISO-2022-KR that starts in the given shift state, without any designator.
Text DecodeIsoPiece(TextView iso, bool shiftedAtStart) {
  Text ks = ConvertIsoToKs(shiftedAtStart ? Text(1, ShiftOut) + Text(iso) : Text(iso));
  // The decoder removes the first designator; any later one outside a section stays as bytes.
  for (std::size_t found = ks.find(IsoDesignator); found != Text::npos;
       found = ks.find(IsoDesignator, found)) {
    ks.erase(found, IsoDesignator.size());
  }
  return ks;
}

// The character a shown unit stands for.
char32_t ReadCharacter(char32_t shown) {
  if (shown == DisplayLineBreak || shown == DisplayLoneLineFeed) return U'\n';
  if (shown >= FirstControlPicture && shown < FirstControlPicture + 0x20) {
    return shown - FirstControlPicture;
  }
  if (shown >= FirstUnmappedUnit) return ReplacementCharacter;
  return shown;
}

}  // namespace

Text ReadableText(TextView bytes, const TextReading& reading) {
  const std::u32string shown =
      reading.iso2022Kr
          ? DecodeForDisplay(FontCharset::Ks, DecodeIsoPiece(bytes, reading.shiftedAtStart))
          : DecodeForDisplay(reading.charset, bytes);
  Text utf8;
  utf8.reserve(shown.size() * 3);
  for (const char32_t character : shown) {
    if (character == DisplayLineBreak && reading.lineEnds == ReadLineEnds::AsHeld) utf8 += '\r';
    AppendUtf8(utf8, ReadCharacter(character));
  }
  return utf8;
}

bool EndsInsideIsoSection(TextView iso) {
  const std::size_t last = iso.find_last_of("\x0E\x0F");
  return last != TextView::npos && iso[last] == ShiftOut;
}

}  // namespace tavelnor
