#pragma once
// The system clipboard. Copy puts the exact bytes under our own type and, for other programs, a
// Unicode rendering by the text box's display codec; Paste takes our bytes back when they are
// there, and otherwise turns the Unicode text into bytes by the clipboard text rule.
#include <QString>
#include <functional>

#include "core/display_codec.h"
#include "platform/clipboard.h"

namespace tavelnor {

inline constexpr char TavelnorBytesMimeType[] = "application/x-tavelnor-bytes";

class QtClipboard : public Clipboard {
 public:
  // `charset` tells the charset the document is shown in now.
  explicit QtClipboard(std::function<FontCharset()> charset) : charset_(std::move(charset)) {}

  Text GetText() override;
  void Clear() override;
  void SetText(TextView text) override;

 private:
  std::function<FontCharset()> charset_;
};

// The text other programs see for `bytes`: unmapped units and control bytes come through as the
// box shows them, and lines end with LF alone, as they do on this system.
QString RenderForOtherPrograms(FontCharset charset, TextView bytes);

}  // namespace tavelnor
