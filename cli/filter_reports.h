#pragma once
// The reasons the filter gives on standard error when a text is not converted, and its
// notices about a converted one.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/incoming_road.h"
#include "core/messages.h"

namespace tavelnor {

// The road's own message for a text it turned away.
std::string_view RefusalMessage(IncomingRefusal refusal);

// Inside a catch block: "error N: " and the road's message for the error being handled (for a
// table file that cannot serve, its path and the reason).
std::string CurrentErrorReport();

// UTF-8 output: how many units became U+FFFD, and where the first of them was; `end` names
// what the offset counts in.
std::string UnmappedUnitsReport(std::size_t units, std::size_t firstOffset,
                                std::string_view end = messages::FilterUnmappedEnd);

}  // namespace tavelnor
