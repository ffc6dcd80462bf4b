#include "core/gateway/replace_a0_with_space.h"

#include <utility>

namespace tavelnor {

Text ReplaceA0WithSpace(Text text) {
  ReplaceA0WithSpace(std::span<char>(text));
  return text;
}

void ReplaceA0WithSpace(std::span<char> bytes) {
  // Every byte is stored, replaced or not, so the loop vectorises.
  for (char& byte : bytes) byte = byte == '\xA0' ? ' ' : byte;
}

}  // namespace tavelnor
