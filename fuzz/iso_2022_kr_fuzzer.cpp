// ISO-2022-KR. On any bytes, StripIsoDesignator, ConvertIsoToKs and ConvertKsToIso give what a
// plain walk over the bytes gives. On KS text without SO and SI (high bytes only 0xA1-0xFE),
// ConvertIsoToKs undoes ConvertKsToIso.
#include "core/iso_designator.h"
#include "core/iso_to_ks.h"
#include "core/ks_to_iso.h"
#include "fuzz/fuzz_check.h"

namespace tavelnor {
namespace {

Text ReferenceStripIsoDesignator(TextView text) {
  for (std::size_t i = 0; i < text.size(); i += CharacterWidthAt(text, i)) {
    if (text.substr(i, IsoDesignator.size()) != IsoDesignator) continue;
    std::size_t end = i + IsoDesignator.size();
    if (text.substr(end, 2) == "\r\n") end += 2;
    return Text(text.substr(0, i)) + Text(text.substr(end));
  }
  return Text(text);
}

Text ReferenceIsoToKs(TextView text) {
  const Text stripped = ReferenceStripIsoDesignator(text);
  Text out;
  bool shifted = false;
  for (const char c : stripped) {
    const unsigned byte = static_cast<unsigned char>(c);
    if (!shifted && c == ShiftOut) {
      shifted = true;
    } else if (shifted && c == ShiftIn) {
      shifted = false;
    } else if (shifted && byte >= 0x21 && byte <= 0x7E) {
      out.push_back(static_cast<char>(byte + 0x80));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

Text ReferenceKsToIso(TextView text) {
  Text out = "\x1B$)C\r\n";
  bool shifted = false;
  for (const char c : text) {
    const bool korean = static_cast<unsigned char>(c) >= 0x80;
    if (korean != shifted) out.push_back(korean ? ShiftOut : ShiftIn);
    shifted = korean;
    out.push_back(korean ? static_cast<char>(c & 0x7F) : c);
  }
  if (shifted) out.push_back(ShiftIn);
  return out;
}

// KS text from any bytes: SO and SI become letters, a high byte outside 0xA1-0xFE a KS byte.
Text KsWithoutShifts(TextView bytes) {
  Text out(bytes);
  for (char& c : out) {
    const unsigned byte = static_cast<unsigned char>(c);
    if (c == ShiftOut || c == ShiftIn) c = 'S';
    if (byte >= 0x80 && (byte < 0xA1 || byte > 0xFE)) c = static_cast<char>(0xA1 + byte % 94);
  }
  return out;
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  const TextView input = AsText(data, size);

  Check(StripIsoDesignator(input) == ReferenceStripIsoDesignator(input),
        "StripIsoDesignator removes the first designator of the character view");
  Check(ConvertIsoToKs(input) == ReferenceIsoToKs(input), "ConvertIsoToKs follows SO and SI");
  Check(ConvertKsToIso(input) == ReferenceKsToIso(input), "ConvertKsToIso follows the bytes");

  const Text ks = KsWithoutShifts(input);
  Check(ConvertIsoToKs(ConvertKsToIso(ks)) == ks, "KS text survives KS to ISO-2022-KR to KS");
  return 0;
}
