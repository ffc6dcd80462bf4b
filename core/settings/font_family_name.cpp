#include "core/settings/font_family_name.h"

namespace tavelnor {

std::string_view WithoutFoundryTag(std::string_view family) {
  if (!family.ends_with(']')) return family;
  const std::size_t tag = family.rfind(" [");
  if (tag == std::string_view::npos || tag == 0) return family;
  return family.substr(0, tag);
}

}  // namespace tavelnor
