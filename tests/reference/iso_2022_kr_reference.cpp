#include "tests/reference/iso_2022_kr_reference.h"

#include "core/iso_designator.h"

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

Text ConvertIsoToKs(TextView iso) {
  Text ks;
  bool shifted = false;
  for (const char character : StripIsoDesignator(iso)) {
    const auto byte = static_cast<unsigned char>(character);
    if (character == (shifted ? ShiftIn : ShiftOut)) {
      shifted = !shifted;
    } else {
      ks += static_cast<char>(shifted && byte >= 0x21 && byte <= 0x7E ? byte + 0x80 : byte);
    }
  }
  return ks;
}

Text ConvertKsToIso(TextView ks) {
  Text iso = Text(IsoDesignator) + "\r\n";
  bool shifted = false;
  for (const char character : ks) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte >= 0x80) {
      if (!shifted) iso += ShiftOut;
      shifted = true;
      iso += static_cast<char>(byte - 0x80);
    } else {
      if (shifted && byte != ' ') {
        iso += ShiftIn;
        shifted = false;
      }
      iso += character;
    }
  }
  return iso;
}

}  // namespace tavelnor::reference
