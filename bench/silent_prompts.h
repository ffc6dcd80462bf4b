#pragma once
// The converters' prompts answered without a user, as the benchmarks need them: the 7bit
// question with its default button (Hangul only), the "<NA>" notice shown to no one.
#include "core/conversion_prompts.h"

namespace tavelnor {

class SilentPrompts : public ConversionPrompts {
 public:
  bool AskAssumeHangulOnly() override { return true; }
  void ReportUnconvertibleCharacters() override {}
};

}  // namespace tavelnor
