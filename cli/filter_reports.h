#pragma once
// The reasons the filter gives on standard error when a text is not converted, and its
// notices about a converted one, in the run's language.
#include <cstddef>
#include <string>
#include <vector>

#include "core/messages/filter_messages.h"
#include "core/incoming_road.h"

namespace tavelnor {

// The road's own message for a text it turned away.
std::string RefusalMessage(IncomingRefusal refusal);

// Inside a catch block: "error N: " and the road's message for the error being handled (for a
// table file that cannot serve, its path and the reason).
std::string CurrentErrorReport();

// The notices about a converted text, in the order they are given: characters that became "?",
// and for UTF-8 output how many units became U+FFFD and where the first of them was, told by
// `unmappedReport` (FilterMessage::UnmappedInInput or UnmappedInMessage).
std::vector<std::string> ConversionNotices(std::size_t unfitCharacters, std::size_t unmappedUnits,
                                           std::size_t firstUnmappedOffset,
                                           FilterMessage unmappedReport);

// "message N (Message-ID <id>)", or "message N (no Message-ID)" when `messageId` is empty.
std::string MessageName(std::size_t number, std::string_view messageId);

}  // namespace tavelnor
