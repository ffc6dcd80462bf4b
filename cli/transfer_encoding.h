#pragma once
// The transfer encodings of the mail the filter writes, and the check of a base64 content as it
// came.
#include <optional>
#include <string_view>

#include "core/messages/filter_messages.h"
#include "core/text/text.h"

namespace tavelnor {

enum class TransferEncoding { SevenBit, EightBit, QuotedPrintable };

// Mail lines hold at most this many bytes before their line break.
inline constexpr std::size_t kMostLineBytes = 998;

// 7bit for text of 7-bit bytes, 8bit for other text, Quoted-Printable when a line is longer
// than mail allows.
TransferEncoding FittingTransferEncoding(TextView text);

// Its name in Content-Transfer-Encoding.
std::string_view TransferEncodingName(TransferEncoding encoding);

// The text in the encoding, its lines ending in `lineBreak` (LF or CR LF, as the text's own).
Text Encoded(Text text, TransferEncoding encoding, TextView lineBreak);

// Why a base64 content does not decode whole (a byte outside the alphabet, text after the
// padding, the last group cut short); nothing when it does.
std::optional<FilterMessage> Base64Fault(TextView encoded);

}  // namespace tavelnor
