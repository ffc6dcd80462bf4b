/*
 * Rounds by comparing the fraction above the floor with one half.
 */
#include "core/settings/round_half_even.h"

#include <cmath>

namespace tavelnor {

double RoundHalfToEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1;
  // The even neighbour wins: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

}  // namespace tavelnor
