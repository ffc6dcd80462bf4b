#include "cli/filter_prompts.h"

#include <string>

#include "cli/standard_error.h"
#include "core/messages.h"
#include "core/text.h"

namespace tavelnor {

void FilterPrompts::ReportUnconvertibleCharacters() {
  if (reported_) return;
  reported_ = true;
  std::string report(messages::UnconvertibleCharacters);
  report.append(CrLf).append(messages::UnconvertibleShownAsNa);
  ReportOnStandardError(report);
}

}  // namespace tavelnor
