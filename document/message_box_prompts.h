#pragma once
// The converters' two questions and notices, asked through the editor's message boxes.
#include "core/messages/conversion_prompts.h"
#include "document/editor_state.h"

namespace tavelnor {

class MessageBoxPrompts : public ConversionPrompts {
 public:
  explicit MessageBoxPrompts(Editor& editor) : editor_(editor) {}

  bool AskAssumeHangulOnly() override;
  void ReportUnconvertibleCharacters() override;

 private:
  Editor& editor_;
};

}  // namespace tavelnor
