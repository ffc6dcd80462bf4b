/*
 * Both overrides only raise a public counter, which nothing here resets; the question then returns
 * the answer fixed at construction.
 */
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {

RecordingConversionPrompts::RecordingConversionPrompts(bool assumeHangulOnly)
    : assumeHangulOnly_(assumeHangulOnly) {}

bool RecordingConversionPrompts::AskAssumeHangulOnly() {
  ++questions;
  return assumeHangulOnly_;
}

void RecordingConversionPrompts::ReportUnconvertibleCharacters() { ++reports; }

}  // namespace tavelnor
