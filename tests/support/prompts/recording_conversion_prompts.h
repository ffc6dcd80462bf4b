#pragma once
// Conversion prompts without a user, for the tests, the fuzzers and the benchmarks: a fixed
// answer to the 7bit question (by default its default button, Hangul only), shown to no one,
// and every call counted.
#include "core/messages/conversion_prompts.h"

namespace tavelnor {

class RecordingConversionPrompts : public ConversionPrompts {
 public:
  explicit RecordingConversionPrompts(bool assumeHangulOnly = true);

  bool AskAssumeHangulOnly() override;
  void ReportUnconvertibleCharacters() override;

  int questions = 0;
  int reports = 0;

 private:
  bool assumeHangulOnly_;
};

}  // namespace tavelnor
