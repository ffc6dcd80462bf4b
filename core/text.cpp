#include "core/text.h"

namespace tavelnor {

std::size_t LengthInCharacters(TextView text) {
  std::size_t count = 0;
  ForEachCharacter(text, [&](std::size_t, std::size_t) { ++count; });
  return count;
}

bool ContainsDoubleByteCharacter(TextView text) {
  for (std::size_t index = 0; index < text.size(); index += CharacterWidthAt(text, index)) {
    if (CharacterWidthAt(text, index) == 2) return true;
  }
  return false;
}

}  // namespace tavelnor
