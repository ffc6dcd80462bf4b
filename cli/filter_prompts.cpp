#include "cli/filter_prompts.h"

#include "cli/standard_error.h"
#include "core/messages.h"

namespace tavelnor {

void FilterPrompts::ReportUnconvertibleCharacters() {
  if (reported_) return;
  reported_ = true;
  ReportOnStandardError(messages::UnconvertibleCharacters);
}

}  // namespace tavelnor
