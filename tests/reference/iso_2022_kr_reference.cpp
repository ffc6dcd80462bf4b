/*
 * Converts between KS Code and its shifted seven-bit form. ConvertIsoToKs strips the designator
 * and then decodes; ConvertKsToIso writes the header and then encodes. Both start unshifted, while
 * the two shift functions take the state by reference, so a caller can carry it from one part of a
 * text to the next.
 */
#include "tests/reference/iso_2022_kr_reference.h"

#include "core/korean/iso_designator.h"

namespace tavelnor::reference {

Text StripIsoDesignator(TextView text) {
  for (std::size_t index = 0; index < text.size(); index += CharacterWidthAt(text, index)) {
    if (text.substr(index, IsoDesignator.size()) != IsoDesignator) continue;
    std::size_t end = index + IsoDesignator.size();
    if (text.substr(end, 2) == "\r\n") end += 2;
    return Text(text.substr(0, index)) + Text(text.substr(end));
  }
  return Text(text);
}

Text DecodeShifts(TextView iso, bool& shifted) {
  Text ks;
  for (const char character : iso) {
    const auto byte = static_cast<unsigned char>(character);
    // Only a shift that changes the state is swallowed: a second SO in a row is copied to the
    // output.
    if (character == (shifted ? ShiftIn : ShiftOut)) {
      shifted = !shifted;
    } else {
      // Spaces and line breaks lie outside 0x21-0x7E and stay as they are inside a shifted run.
      ks += static_cast<char>(shifted && byte >= 0x21 && byte <= 0x7E ? byte + 0x80 : byte);
    }
  }
  return ks;
}

Text ConvertIsoToKs(TextView iso) {
  bool shifted = false;
  return DecodeShifts(StripIsoDesignator(iso), shifted);
}

Text EncodeShifts(TextView ks, bool& shifted) {
  Text iso;
  for (const char character : ks) {
    const bool korean = static_cast<unsigned char>(character) >= 0x80;
    if (korean != shifted) iso += korean ? ShiftOut : ShiftIn;
    shifted = korean;
    iso += korean ? static_cast<char>(character - 0x80) : character;
  }
  return iso;
}

Text ConvertKsToIso(TextView ks) {
  bool shifted = false;
  Text iso = Text(IsoDesignator) + "\r\n" + EncodeShifts(ks, shifted);
  if (shifted) iso += ShiftIn;
  return iso;
}

}  // namespace tavelnor::reference
