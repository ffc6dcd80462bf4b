#include "cli/filter_reports.h"

#include <utility>

#include "core/conv_table.h"
#include "core/error_kinds.h"
#include "core/messages.h"
#include "core/paste_error_message.h"
#include "core/unfit_characters_message.h"

namespace tavelnor {

std::string_view RefusalMessage(IncomingRefusal refusal) {
  return refusal == IncomingRefusal::NotSevenBit ? messages::NotSevenBit
                                                 : messages::NotQuotedPrintable;
}

std::string CurrentErrorReport() {
  std::string report(messages::FilterErrorBegin);
  try {
    throw;
  } catch (const ConvTableRefused& error) {
    report.append(std::to_string(error.number()))
        .append(": ")
        .append(messages::FilterTableFile)
        .append(error.what());
  } catch (...) {
    const int number = CurrentErrorNumber();
    report.append(std::to_string(number)).append(": ").append(PasteErrorMessage(number));
  }
  return report;
}

std::vector<std::string> ConversionNotices(std::size_t unfitCharacters, std::size_t unmappedUnits,
                                           std::size_t firstUnmappedOffset,
                                           std::string_view unmappedEnd) {
  std::vector<std::string> notices;
  if (unfitCharacters > 0) notices.push_back(UnfitCharactersMessage(unfitCharacters));
  if (unmappedUnits > 0) {
    std::string report = std::to_string(unmappedUnits);
    report.append(messages::FilterUnmappedCount)
        .append(std::to_string(firstUnmappedOffset))
        .append(unmappedEnd);
    notices.push_back(std::move(report));
  }
  return notices;
}

std::string MessageName(std::size_t number, std::string_view messageId) {
  std::string name(messages::FilterMessageBegin);
  name.append(std::to_string(number));
  if (messageId.empty()) return name.append(messages::FilterNoMessageId);
  return name.append(messages::FilterMessageIdBegin)
      .append(messageId)
      .append(messages::FilterMessageIdEnd);
}

}  // namespace tavelnor
