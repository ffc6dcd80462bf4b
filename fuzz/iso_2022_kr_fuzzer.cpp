// ISO-2022-KR. On any bytes, StripIsoDesignator, ConvertIsoToKs, DecodeIsoToKs and both forms
// of ConvertKsToIso give what a plain walk over the bytes gives, and so does every path of the
// shift walk under them, from either state and with the text cut anywhere. On KS text without
// SO and SI (high bytes only 0xA1-0xFE), ConvertIsoToKs undoes ConvertKsToIso. The scans that
// recognise ISO-2022-KR text agree with their definitions.
#include <algorithm>
#include <vector>

#include "core/korean/iso_designator.h"
#include "core/korean/iso_shifts.h"
#include "core/korean/iso_to_ks.h"
#include "core/korean/ks_to_iso.h"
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

// Both steps of one path over the text cut at `cut`, from the state `startShifted`; each into
// exactly the room it may need, the decoding over the text's own bytes.
void CheckPath(iso_shifts::ShiftPath path, TextView input, std::size_t cut, bool startShifted) {
  using namespace tavelnor::fuzz;
  bool expectedShifted = startShifted;
  const Text expectedIso = reference::EncodeShifts(input, expectedShifted);
  std::vector<char> iso(2 * input.size());
  bool shifted = startShifted;
  std::size_t length = iso_shifts::EncodeShifts(path, input.substr(0, cut), shifted, iso.data());
  length += iso_shifts::EncodeShifts(path, input.substr(cut), shifted, iso.data() + length);
  Check(TextView(iso.data(), length) == expectedIso && shifted == expectedShifted,
        "EncodeShifts follows the bytes on every path");

  expectedShifted = startShifted;
  const Text expectedKs = reference::DecodeShifts(input, expectedShifted);
  std::vector<char> bytes(input.begin(), input.end());
  const TextView text(bytes.data(), bytes.size());
  shifted = startShifted;
  length = iso_shifts::DecodeShifts(path, text.substr(0, cut), shifted, bytes.data());
  length += iso_shifts::DecodeShifts(path, text.substr(cut), shifted, bytes.data() + length);
  Check(TextView(bytes.data(), length) == expectedKs && shifted == expectedShifted,
        "DecodeShifts follows the bytes in place on every path");
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  const TextView input = AsText(data, size);

  Check(StripIsoDesignator(Text(input)) == reference::StripIsoDesignator(input),
        "StripIsoDesignator removes the first designator of the character view");
  const Text expectedKs = reference::ConvertIsoToKs(input);
  Check(ConvertIsoToKs(Text(input)) == expectedKs, "ConvertIsoToKs follows SO and SI");
  Text blocks;
  DecodeIsoToKs(input, [&](TextView block) {
    blocks += block;
    return true;
  });
  Check(blocks == expectedKs, "DecodeIsoToKs gives the decoded text");

  const Text expectedIso = reference::ConvertKsToIso(input);
  Check(ConvertKsToIso(input) == expectedIso, "ConvertKsToIso follows the bytes");
  Text pieces;
  ConvertKsToIso(input, [&](TextView piece) { pieces += piece; });
  Check(pieces == expectedIso, "ConvertKsToIso gives the same pieces");

  const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  for (const iso_shifts::ShiftPath path : iso_shifts::AvailablePaths()) {
    CheckPath(path, input, cut, size % 2 == 0);
  }

  Check(ContainsDoubleByteCharacter(input) == (LengthInCharacters(input) != size),
        "ContainsDoubleByteCharacter tells whether the lengths differ");
  Check(HoldsEightBitByte(input) ==
            std::any_of(input.begin(), input.end(),
                        [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }),
        "HoldsEightBitByte finds a byte of 0x80 or more");

  const Text ks = KsWithoutShifts(input);
  Check(ConvertIsoToKs(ConvertKsToIso(ks)) == ks, "KS text survives KS to ISO-2022-KR to KS");
  return 0;
}
