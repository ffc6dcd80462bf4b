#pragma once
// The names of the menu control arrays whose items the commands check or disable at run time,
// shared by the command table that makes the items and the handlers that change them.
#include <string_view>

namespace tavelnor {

inline constexpr std::string_view MenuCodeChange = "mnuCodeChange";
inline constexpr std::string_view MenuFontSelect = "mnuFontSelect";

}  // namespace tavelnor
