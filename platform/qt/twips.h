#pragma once
// Window geometry travels in twips: 1440 per inch at the screen's logical resolution.

namespace tavelnor {

inline constexpr int TwipsPerInch = 1440;

// Rounded to the nearest; a result beyond the range of int is its nearer end.
int PixelsToTwips(int pixels, double logicalDpi);
int TwipsToPixels(int twips, double logicalDpi);

}  // namespace tavelnor
