#pragma once
#include <string_view>

#include "core/text.h"

namespace tavelnor {

inline constexpr std::string_view IsoDesignator = "\x1B$)C";
inline constexpr char ShiftOut = 0x0E;
inline constexpr char ShiftIn = 0x0F;

// Removes the first ESC $ ) C of the character view, and a CR LF right after it.
Text StripIsoDesignator(TextView text);

}  // namespace tavelnor
