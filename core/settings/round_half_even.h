#pragma once
// Rounding to the nearest integer with halves going to the even neighbour, as every computed
// default of the settings file is rounded.

namespace tavelnor {

double RoundHalfToEven(double value);

}  // namespace tavelnor
