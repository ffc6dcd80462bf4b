#pragma once
#include <atomic>

#include "core/messages/conversion_prompts.h"

namespace tavelnor {

// The filter's side of the converters' two questions: the 7bit answer comes from the command
// line, the "<NA>" notice goes to standard error, once per run, from whichever thread of an
// mbox conversion meets it first.
class FilterPrompts : public ConversionPrompts {
 public:
  // Quiet prompts answer the same and print nothing.
  enum Reporting { Reports, Quiet };

  explicit FilterPrompts(bool assumeHangulOnly, Reporting reporting = Reports)
      : assumeHangulOnly_(assumeHangulOnly), reported_(reporting == Quiet) {}

  bool AskAssumeHangulOnly() override { return assumeHangulOnly_; }
  void ReportUnconvertibleCharacters() override;

 private:
  bool assumeHangulOnly_;
  std::atomic<bool> reported_ = false;
};

}  // namespace tavelnor
