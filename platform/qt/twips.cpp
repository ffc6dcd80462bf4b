#include "platform/qt/twips.h"

#include <cmath>

namespace tavelnor {

int PixelsToTwips(int pixels, double logicalDpi) {
  return static_cast<int>(std::lround(pixels * TwipsPerInch / logicalDpi));
}

int TwipsToPixels(int twips, double logicalDpi) {
  return static_cast<int>(std::lround(twips * logicalDpi / TwipsPerInch));
}

}  // namespace tavelnor
