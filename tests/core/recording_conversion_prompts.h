#pragma once
// Conversion prompts for tests: a fixed answer to the 7bit question, and every call counted.
#include "core/conversion_prompts.h"

namespace tavelnor {

class RecordingConversionPrompts : public ConversionPrompts {
 public:
  explicit RecordingConversionPrompts(bool assumeHangulOnly = true)
      : assumeHangulOnly_(assumeHangulOnly) {}

  bool AskAssumeHangulOnly() override {
    ++questions;
    return assumeHangulOnly_;
  }
  void ReportUnconvertibleCharacters() override { ++reports; }

  int questions = 0;
  int reports = 0;

 private:
  bool assumeHangulOnly_;
};

}  // namespace tavelnor
