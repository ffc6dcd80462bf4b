/*
 * Words a pair's two bytes, line and column as a message, which becomes the description of an
 * ErrInvalidArgument error that also keeps the pair.
 */
#include "core/left_over_pair.h"

#include <cstdio>
#include <string>

#include "core/messages.h"

namespace tavelnor {

Text LeftOverPairMessage(const LeftOverPair& pair) {
  char bytes[8];
  // The masks hold each byte to two digits: code 0xB0A1 gives "B0 A1", which with its terminator
  // fits in bytes.
  std::snprintf(bytes, sizeof bytes, "%02X %02X", (pair.code >> 8) & 0xFFu, pair.code & 0xFFu);
  Text message(messages::LeftOverPairBegin);
  message.append(bytes)
      .append(messages::LeftOverPairLine)
      .append(std::to_string(pair.line))
      .append(messages::LeftOverPairColumn)
      .append(std::to_string(pair.column))
      .append(messages::LeftOverPairEnd)
      .append(CrLf)
      .append(messages::LeftOverPairAdvice);
  return message;
}

LeftOverPairError::LeftOverPairError(const LeftOverPair& pair)
    : TavelnorError(ErrInvalidArgument, LeftOverPairMessage(pair)), pair_(pair) {}

}  // namespace tavelnor
