/*
 * Prints the notice about unconvertible characters; an atomic exchange lets one caller through.
 */
#include "cli/filter_prompts.h"

#include "cli/standard_error.h"
#include "core/messages.h"

namespace tavelnor {

void FilterPrompts::ReportUnconvertibleCharacters() {
  if (reported_.exchange(true)) return;
  ReportOnStandardError(messages::UnconvertibleCharacters);
}

}  // namespace tavelnor
