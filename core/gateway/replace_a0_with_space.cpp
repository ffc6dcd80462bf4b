#include "core/gateway/replace_a0_with_space.h"

namespace tavelnor {

Text ReplaceA0WithSpace(Text text) {
  // Every byte is stored, replaced or not, so the loop vectorises.
  for (char& byte : text) byte = byte == '\xA0' ? ' ' : byte;
  return text;
}

}  // namespace tavelnor
