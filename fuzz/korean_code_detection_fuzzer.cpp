// DetectKoreanCode on any bytes, whole or given in pieces, gives what a walk over the character
// view gives: Ks at the first character with a code 0xA1-0xFE, else ShiftKs when there is a
// double-byte character. Its survey finds each byte it looks for as a search does.
#include <algorithm>

#include "core/korean/korean_code_detection.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/korean_code_detection_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  const TextView input = fuzz::AsText(data, size);
  const KoreanCode expected = reference::DetectKoreanCode(input);
  fuzz::Check(DetectKoreanCode(input) == expected, "detection follows the character view");
  // The same text given in pieces, cut where its first byte says.
  const std::size_t cut = size == 0 ? 1 : 1 + data[0] % 97;
  KoreanCodeDetector detector;
  for (TextView rest = input; !rest.empty() && detector.Take(rest.substr(0, cut));) {
    rest.remove_prefix(std::min(cut, rest.size()));
  }
  fuzz::Check(detector.Finish() == expected, "detection in pieces answers as on the whole");
  // The survey: the same kind, and each byte it looks for as a search finds it.
  const TextSurvey survey = SurveyText(input);
  const TextSurvey searched = reference::SurveyText(input);
  fuzz::Check(survey.kind == expected && survey.eighthBit == searched.eighthBit &&
                  survey.doubleByte == searched.doubleByte &&
                  survey.shiftOut == searched.shiftOut &&
                  survey.noBreakSpace == searched.noBreakSpace &&
                  survey.escapes == searched.escapes,
              "the survey answers as the searches");
  return 0;
}
