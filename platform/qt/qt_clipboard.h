#pragma once
// The system clipboard. Copy puts the exact bytes under our own type and, for other programs,
// the text they mean (readable_text.h); Paste takes our bytes back when they are there, and
// otherwise turns the Unicode text into bytes by the clipboard text rule.
#include <QMimeData>
#include <functional>

#include "core/korean/readable_text.h"
#include "platform/clipboard.h"

namespace tavelnor {

inline constexpr char TavelnorBytesMimeType[] = "application/x-tavelnor-bytes";

// The bytes under our own type and the text they read as: what Copy and a mouse selection give.
QMimeData* ClipboardData(TextView bytes, const TextReading& reading);

class QtClipboard : public Clipboard {
 public:
  // `reading` tells how the selection being copied reads: the document's charset and code now,
  // and the shift state where the selection starts.
  explicit QtClipboard(std::function<TextReading()> reading) : reading_(std::move(reading)) {}

  ClipboardText GetText() override;
  ClipboardText GetSelectionText() override;
  void Clear() override;
  void SetText(TextView text) override;

 private:
  std::function<TextReading()> reading_;
};

}  // namespace tavelnor
