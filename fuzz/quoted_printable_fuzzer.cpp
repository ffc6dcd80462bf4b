// Quoted Printable, checked and decoded in one pass, into a new text a block at a time or in the
// text's own bytes, each way this machine can: every form refuses the texts a plain search
// refuses, and on every text the search accepts they give what a plain walk gives. That is
// held on the input, on text made from it of escapes, soft line breaks, plain bytes and stray
// "=" as mail holds them (which passes the check far more often than random bytes do), and on
// that text repeated past several blocks. Any bytes encoded as "=XX" with soft line breaks
// between them pass and decode back to themselves. The check alone refuses what decoding
// refuses and tells of every ESC and SO decoding makes; the pieces join to the decoded text.
#include <optional>

#include "core/gateway/quoted_printable.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/quoted_printable_reference.h"

namespace tavelnor {
namespace {

constexpr char Digits[] = "0123456789ABCDEF";
constexpr std::size_t RepeatedSize = 40000;

// Every byte as "=XX", a soft line break after every 19th.
Text EncodeEveryByte(TextView bytes) {
  Text encoded;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    encoded += '=';
    encoded += Digits[ByteAt(bytes, i) >> 4];
    encoded += Digits[ByteAt(bytes, i) & 0xF];
    if (i % 19 == 18) encoded += "=\r\n";
  }
  return encoded;
}

// Each byte of `bytes` picks a piece by its low three bits and gives the piece its value.
Text MailLike(TextView bytes) {
  Text text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char byte = ByteAt(bytes, i);
    const unsigned value = byte >> 3;
    switch (byte & 7) {
      case 0:
      case 1:
      case 2:
        text += '=';
        text += Digits[(value * 7 + 0xB) & 0xF];
        text += Digits[value & 0xF];
        break;
      case 3:
        text += "=\r\n";
        break;
      case 4:
        text += " abc\r\n,:5"[value % 10];
        break;
      case 5:
        text += static_cast<char>(byte);  // "=", a lead byte, any byte
        break;
      case 6:
        text += '=';
        text += "=\r\na9 G"[value % 7];  // an escape that is none, or stands at the end
        break;
      default:
        text += "mail text "[value % 10];
        break;
    }
  }
  return text;
}

void CheckDecoding(TextView text) {
  using fuzz::Check;
  const bool accepted = reference::IsQuotedPrintable(text);
  const std::optional<Text> expected =
      accepted ? std::optional(reference::DecodeQuotedPrintable(text)) : std::nullopt;
  for (const QuotedPrintablePath path : QuotedPrintablePaths()) {
    const std::optional<Text> decoded = DecodeQuotedPrintable(path, text);
    Check(decoded.has_value() == accepted, "the check follows a plain search");
    Check(decoded == expected, "decoding follows a plain walk");
    Check(DecodeQuotedPrintable(path, Text(text)) == expected,
          "the text's own bytes decode as a new text does");
    Text pieces;
    const bool piecesAccepted = DecodeQuotedPrintable(path, text, [&](TextView piece) {
      pieces.append(piece);
      return true;
    });
    Check(piecesAccepted == accepted, "the pieces are refused where the whole text is");
    Check(!accepted || pieces == *expected, "the pieces join to the decoded text");
  }
  const QuotedPrintableCheck check = CheckQuotedPrintable(text);
  Check(check.isQuotedPrintable == accepted, "the check alone follows a plain search");
  Check(!accepted || check.mayDecodeToShifts || expected->find_first_of("\x0E\x1B") == Text::npos,
        "the check tells of every ESC and SO that decoding makes");
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  const TextView input = AsText(data, size);
  CheckDecoding(input);
  const Text mail = MailLike(input);
  CheckDecoding(mail);
  if (!mail.empty() && size > 0 && data[0] % 8 == 0) {
    Text repeated;
    while (repeated.size() < RepeatedSize) repeated += mail;
    CheckDecoding(repeated);
  }

  const Text encoded = EncodeEveryByte(input);
  for (const QuotedPrintablePath path : QuotedPrintablePaths()) {
    Check(DecodeQuotedPrintable(path, TextView(encoded)) == std::optional<Text>(Text(input)),
          "encoded bytes pass the check and decode back");
    Check(DecodeQuotedPrintable(path, Text(encoded)) == std::optional<Text>(Text(input)),
          "so they do in the text's own bytes");
  }
  return 0;
}
