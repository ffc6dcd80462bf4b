// DetectKoreanCode on any bytes gives what a walk over the character view gives: Ks at the
// first character with a code 0xA1-0xFE, else ShiftKs when there is a double-byte character.
#include "core/korean_code_detection.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/korean_code_detection_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  const TextView input = fuzz::AsText(data, size);
  fuzz::Check(DetectKoreanCode(input) == reference::DetectKoreanCode(input),
              "detection follows the character view");
  return 0;
}
