/*
 * Builds the two-line text for a pair without a table line, and the error that carries both that
 * text and the pair.
 */
#include "core/messages/left_over_pair.h"

#include <cstdio>
#include <string>

#include "core/messages/filter_messages.h"

namespace tavelnor {

Text LeftOverPairMessage(const LeftOverPair& pair, MessageLanguage language) {
  char bytes[8];
  // The masks limit each byte to two digits: 0x889F gives "88 9F", which with its null fits the
  // buffer.
  std::snprintf(bytes, sizeof bytes, "%02X %02X", (pair.code >> 8) & 0xFFu, pair.code & 0xFFu);
  Text message = FillIn(TextOf(FilterMessage::LeftOverPair, language),
                        {bytes, std::to_string(pair.line), std::to_string(pair.column)});
  return message.append(CrLf).append(TextOf(FilterMessage::LeftOverPairAdvice, language));
}

LeftOverPairError::LeftOverPairError(const LeftOverPair& pair)
    : TavelnorError(ErrInvalidArgument, LeftOverPairMessage(pair)), pair_(pair) {}

}  // namespace tavelnor
