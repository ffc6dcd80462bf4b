#include "platform/qt/twips.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavelnor {
namespace {

// The nearest int, the ends of its range for what lies beyond them.
int NearestInt(double value) {
  constexpr double lowest = std::numeric_limits<int>::min();
  constexpr double highest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::round(value), lowest, highest));
}

}  // namespace

int PixelsToTwips(int pixels, double logicalDpi) {
  return NearestInt(static_cast<double>(pixels) * TwipsPerInch / logicalDpi);
}

int TwipsToPixels(int twips, double logicalDpi) {
  return NearestInt(static_cast<double>(twips) * logicalDpi / TwipsPerInch);
}

}  // namespace tavelnor
