#include "core/replace_a0_with_space.h"

#include <algorithm>

namespace tavelnor {

Text ReplaceA0WithSpace(TextView text) {
  Text result(text);
  std::replace(result.begin(), result.end(), '\xA0', ' ');
  return result;
}

}  // namespace tavelnor
