#pragma once
// A font family as the user knows it. The toolkit names a family that several foundries make
// with the foundry in brackets ("P052 [urw]"), one name for each; the user sees one family, and
// settings written by earlier versions may hold such a name.
#include <string_view>

namespace tavelnor {

// The family without a trailing foundry tag: "P052 [urw]" gives "P052"; other names stay.
std::string_view WithoutFoundryTag(std::string_view family);

}  // namespace tavelnor
