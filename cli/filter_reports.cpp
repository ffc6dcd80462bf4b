/*
 * Turns refusals, caught exceptions and conversion counts into text in the run's language, which
 * FilterText and FilterLanguage supply. Nothing is printed or kept here: callers get strings back
 * and decide where they go.
 */
#include "cli/filter_reports.h"

#include <utility>

#include "cli/filter_language.h"
#include "core/gateway/conv_table.h"
#include "core/messages/error_kinds.h"
#include "core/messages/paste_error_message.h"
#include "core/messages/unfit_characters_message.h"

namespace tavelnor {

std::string RefusalMessage(IncomingRefusal refusal) {
  return FilterText(refusal == IncomingRefusal::NotSevenBit ? FilterMessage::NotSevenBit
                                                            : FilterMessage::NotQuotedPrintable);
}

std::string CurrentErrorReport() {
  try {
    // Rethrows the exception being handled so that its type can be matched; with none being
    // handled, this would end the program through std::terminate.
    throw;
  } catch (const ConvTableRefused& error) {
    return FilterText(FilterMessage::TableFileRefused,
                      {std::to_string(error.number()), error.path(),
                       error.Reason(FilterLanguage())});
  } catch (...) {
    // Runs inside this handler because CurrentErrorNumber and CurrentPasteErrorMessage take no
    // error argument and depend on the exception still being current.
    return FilterText(FilterMessage::NumberedError, {std::to_string(CurrentErrorNumber()),
                                                     CurrentPasteErrorMessage(FilterLanguage())});
  }
}

std::vector<std::string> ConversionNotices(std::size_t unfitCharacters, std::size_t unmappedUnits,
                                           std::size_t firstUnmappedOffset,
                                           FilterMessage unmappedReport) {
  std::vector<std::string> notices;
  // A count of zero adds no notice, so a text converted without loss gives an empty vector.
  if (unfitCharacters > 0) {
    notices.push_back(UnfitCharactersMessage(unfitCharacters, FilterLanguage()));
  }
  if (unmappedUnits > 0) {
    notices.push_back(FilterText(unmappedReport, {std::to_string(unmappedUnits),
                                                  std::to_string(firstUnmappedOffset)}));
  }
  return notices;
}

std::string MessageName(std::size_t number, std::string_view messageId) {
  if (messageId.empty()) return FilterText(FilterMessage::MessageWithoutId, {std::to_string(number)});
  return FilterText(FilterMessage::MessageWithId, {std::to_string(number), messageId});
}

}  // namespace tavelnor
