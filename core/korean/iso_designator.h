#pragma once
#include <string_view>

#include "core/text/text.h"

namespace tavelnor {

inline constexpr std::string_view IsoDesignator = "\x1B$)C";
inline constexpr char ShiftOut = 0x0E;
inline constexpr char ShiftIn = 0x0F;

// The text around the first ESC $ ) C of the character view and a CR LF right after it: all of
// it before, nothing after, when there is none.
struct AroundIsoDesignator {
  TextView before;
  TextView after;
};
AroundIsoDesignator SplitAtIsoDesignator(TextView text);

// Removes the first ESC $ ) C of the character view, and a CR LF right after it.
Text StripIsoDesignator(Text text);

}  // namespace tavelnor
