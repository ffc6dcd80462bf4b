#pragma once
// The fields of a comma-separated file as its layout reads, with nothing but the layout:
// commas and line ends between fields, quotes around a field, spaces trimmed.
#include <optional>
#include <vector>

#include "core/text/text.h"

namespace tavelnor::reference {

// The first `count` fields of `content`; nothing when it ends first.
std::optional<std::vector<Text>> ReadCommaSeparatedFields(TextView content, std::size_t count);

}  // namespace tavelnor::reference
