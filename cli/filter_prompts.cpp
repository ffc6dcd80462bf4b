/*
 * Prints the notice through an atomic exchange, so only the first of concurrent callers reports.
 */
#include "cli/filter_prompts.h"

#include "cli/filter_language.h"
#include "cli/standard_error.h"

namespace tavelnor {

void FilterPrompts::ReportUnconvertibleCharacters() {
  if (reported_.exchange(true)) return;
  ReportOnStandardError(FilterText(FilterMessage::UnconvertibleCharacters));
}

}  // namespace tavelnor
