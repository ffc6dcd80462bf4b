#include "core/replace_a0_with_space.h"

namespace tavelnor {

Text ReplaceA0WithSpace(TextView text) {
  Text result(text);
  // Every byte is stored, replaced or not, so the loop vectorises.
  for (char& byte : result) byte = byte == '\xA0' ? ' ' : byte;
  return result;
}

}  // namespace tavelnor
