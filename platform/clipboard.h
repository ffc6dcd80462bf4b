#pragma once
#include "core/text.h"

namespace tavelnor {

// The clipboard as bytes: what Copy puts there comes back unchanged to Paste.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual Text GetText() = 0;  // empty when the clipboard holds no text
  virtual void Clear() = 0;
  virtual void SetText(TextView text) = 0;
};

}  // namespace tavelnor
