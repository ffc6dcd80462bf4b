#pragma once
#include <cstddef>

#include "core/text/text.h"

namespace tavelnor {

struct ClipboardText {
  Text bytes;  // empty when the clipboard holds no text
  // Characters of another program's Unicode text that had no place in the bytes and became "?".
  std::size_t unfitCharacters = 0;
};

// The clipboard as bytes: what Copy puts there comes back unchanged to Paste.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual ClipboardText GetText() = 0;
  // The same read from the selection that the mouse made last, in this program or another
  // (X11's primary selection); empty where the window system keeps none.
  virtual ClipboardText GetSelectionText() = 0;
  virtual void Clear() = 0;
  virtual void SetText(TextView text) = 0;
};

}  // namespace tavelnor
