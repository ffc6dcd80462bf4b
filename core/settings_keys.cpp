/*
 * Gives a window's default size as fixed shares of the screen, and the position that centres it
 * there, in whole twips.
 */
#include "core/settings_keys.h"

#include "core/round_half_even.h"

namespace tavelnor {
namespace {

int Rounded(double twips) { return static_cast<int>(RoundHalfToEven(twips)); }

}  // namespace

int DefaultHeight(const PlacementBasis& basis) { return Rounded(basis.screen.height * 0.8); }

int DefaultWidth(const PlacementBasis& basis) { return Rounded(basis.screen.width * 0.6); }

// A spare height of 201 halves to 100.5, which rounds to the even 100.
int DefaultTop(const PlacementBasis& basis) {
  return Rounded((basis.screen.height - basis.window.height) / 2.0);
}

int DefaultLeft(const PlacementBasis& basis) {
  return Rounded((basis.screen.width - basis.window.width) / 2.0);
}

}  // namespace tavelnor
