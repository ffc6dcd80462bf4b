// DetectKoreanCode on any bytes gives what a walk over the character view gives: "KS" at the
// first character with a code 0xA1-0xFE, else "KW" when there is a double-byte character.
#include "core/korean_code_detection.h"
#include "fuzz/fuzz_check.h"

namespace tavelnor {
namespace {

std::string_view ReferenceDetectKoreanCode(TextView text) {
  bool doubleByte = false;
  for (std::size_t i = 0; i < text.size(); i += CharacterWidthAt(text, i)) {
    const unsigned code = CharacterCodeAt(text, i);
    if (code >= 0xA1 && code <= 0xFE) return KindKs;
    doubleByte = doubleByte || code > 0xFF;
  }
  return doubleByte ? KindKw : KindNone;
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  const TextView input = fuzz::AsText(data, size);
  fuzz::Check(DetectKoreanCode(input) == ReferenceDetectKoreanCode(input),
              "detection follows the character view");
  return 0;
}
