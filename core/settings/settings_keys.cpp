/*
 * Computes the defaults and limits that the placement keys point to. The defaults depend on the
 * basis at the moment of the call, so centring needs the window's final size; the ranges depend on
 * the screen alone.
 */
#include "core/settings/settings_keys.h"

#include <algorithm>
#include <limits>

#include "core/settings/round_half_even.h"

namespace tavelnor {
namespace {

int Rounded(double twips) { return static_cast<int>(RoundHalfToEven(twips)); }

// A negative extent counts as 0, which keeps lowest from exceeding highest.
PlacementRange SizeWithin(int extent) { return {0, std::max(extent, 0)}; }

PlacementRange PositionWithin(int extent) {
  // Capping at half the int maximum keeps the doubling below from overflowing. An extent of 12000
  // gives -12000 to 24000.
  const int within = std::clamp(extent, 0, std::numeric_limits<int>::max() / 2);
  return {-within, 2 * within};
}

}  // namespace

int DefaultHeight(const PlacementBasis& basis) { return Rounded(basis.screen.height * 0.8); }

int DefaultWidth(const PlacementBasis& basis) { return Rounded(basis.screen.width * 0.6); }

int DefaultTop(const PlacementBasis& basis) {
  // Dividing by 2.0 keeps the half for Rounded: a difference of 5 gives 2.5, then 2. A window
  // taller than the screen gives a negative top.
  return Rounded((basis.screen.height - basis.window.height) / 2.0);
}

int DefaultLeft(const PlacementBasis& basis) {
  return Rounded((basis.screen.width - basis.window.width) / 2.0);
}

PlacementRange HeightRange(const ScreenSize& screen) { return SizeWithin(screen.height); }

PlacementRange WidthRange(const ScreenSize& screen) { return SizeWithin(screen.width); }

PlacementRange TopRange(const ScreenSize& screen) { return PositionWithin(screen.height); }

PlacementRange LeftRange(const ScreenSize& screen) { return PositionWithin(screen.width); }

}  // namespace tavelnor
