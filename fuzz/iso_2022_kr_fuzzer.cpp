// ISO-2022-KR. On any bytes, StripIsoDesignator, ConvertIsoToKs and ConvertKsToIso give what a
// plain walk over the bytes gives. On KS text without SO and SI (high bytes only 0xA1-0xFE),
// ConvertIsoToKs undoes ConvertKsToIso.
#include "core/iso_designator.h"
#include "core/iso_to_ks.h"
#include "core/ks_to_iso.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/iso_2022_kr_reference.h"

namespace tavelnor {
namespace {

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

  Check(StripIsoDesignator(Text(input)) == reference::StripIsoDesignator(input),
        "StripIsoDesignator removes the first designator of the character view");
  Check(ConvertIsoToKs(Text(input)) == reference::ConvertIsoToKs(input),
        "ConvertIsoToKs follows SO and SI");
  Check(ConvertKsToIso(input) == reference::ConvertKsToIso(input),
        "ConvertKsToIso follows the bytes");

  const Text ks = KsWithoutShifts(input);
  Check(ConvertIsoToKs(ConvertKsToIso(ks)) == ks, "KS text survives KS to ISO-2022-KR to KS");
  return 0;
}
