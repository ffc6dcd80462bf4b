#include "cli/input_offset.h"

namespace tavelnor {

std::size_t InputOffsetWhere(TextView input, const std::function<bool(TextView start)>& reaches) {
  // The empty start shows nothing and the whole input shows the byte. Lengths double until one
  // shows it, then the shortest that does is searched between the last two.
  std::size_t notYet = 0;
  std::size_t shown = input.size();
  for (std::size_t length = 1; length < input.size(); length *= 2) {
    if (reaches(input.substr(0, length))) {
      shown = length;
      break;
    }
    notYet = length;
  }
  while (shown - notYet > 1) {
    const std::size_t middle = notYet + (shown - notYet) / 2;
    if (reaches(input.substr(0, middle))) {
      shown = middle;
    } else {
      notYet = middle;
    }
  }
  return shown - 1;
}

}  // namespace tavelnor
