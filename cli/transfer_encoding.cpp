/*
 * Picks a transfer encoding for a text from its longest line and its bytes, writes the text in it,
 * and checks base64 content without decoding it. Encoded changes the text only for
 * Quoted-Printable, where each line is escaped and folded on its own. The base64 check counts
 * letters and padding, four letters at a time where it can. No state is shared beyond constant
 * tables.
 */
#include "cli/transfer_encoding.h"

#include <array>
#include <string_view>

#include "core/messages/messages.h"

namespace tavelnor {
namespace {

// Holds an entry for each value of a byte, so no index needs a range check. "=" is not among the
// letters, which makes padding leave the four-at-a-time loop.
constexpr auto kBase64Letters = [] {
  std::array<bool, 256> letters{};
  for (const char letter :
       std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")) {
    letters[static_cast<unsigned char>(letter)] = true;
  }
  return letters;
}();

bool IsBase64Letter(unsigned char byte) { return kBase64Letters[byte]; }

// Whether the four bytes at `at` are all letters of the alphabet, tested without a branch.
bool FourLettersAt(TextView text, std::size_t at) {
  // The caller makes sure that four bytes are left from `at`.
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data() + at);
  return kBase64Letters[bytes[0]] + kBase64Letters[bytes[1]] + kBase64Letters[bytes[2]] +
             kBase64Letters[bytes[3]] ==
         4;
}

// Quoted-Printable lines hold at most 76 characters, the "=" of a soft break included.
constexpr std::size_t kQuotedPrintableLine = 76;

void AppendQuotedLine(Text& out, TextView line, TextView lineBreak) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::size_t column = 0;
  for (std::size_t index = 0; index < line.size(); ++index) {
    const auto byte = static_cast<unsigned char>(line[index]);
    const bool last = index + 1 == line.size();
    // A space or tab is quoted only at the end of its line; before a soft break it may stand, as
    // "=" follows it.
    const bool quoted = byte >= 0x7F || byte == '=' || (byte < 0x20 && byte != '\t') ||
                        (last && (byte == ' ' || byte == '\t'));
    const std::size_t width = quoted ? 3 : 1;
    // Keeps one column free for the "=" of a soft break and never splits an escape: at column 72 a
    // quoted byte still fits (75), at 73 it goes to the next line.
    if (column + width > kQuotedPrintableLine - 1) {
      out.append("=").append(lineBreak);
      column = 0;
    }
    if (quoted) {
      out.push_back('=');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    } else {
      out.push_back(static_cast<char>(byte));
    }
    column += width;
  }
}

// `lineBreak` must not be empty, or `at` would stop advancing. With CR LF as the break, a lone CR
// or LF is content and becomes "=0D" or "=0A".
Text QuotedPrintable(TextView text, TextView lineBreak) {
  Text out;
  out.reserve(text.size() + text.size() / 2);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find(lineBreak, at);
    if (end == TextView::npos) {
      AppendQuotedLine(out, text.substr(at), lineBreak);
      break;
    }
    AppendQuotedLine(out, text.substr(at, end - at), lineBreak);
    out.append(lineBreak);
    at = end + lineBreak.size();
  }
  return out;
}

}  // namespace

TransferEncoding FittingTransferEncoding(TextView text) {
  // Lines are found by their line feeds; a CR before the line feed does not count.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == TextView::npos) end = text.size();
    const std::size_t length = end - start;
    // 999 bytes pass only when the last is the CR, which leaves 998 of content.
    if (length > kMostLineBytes + 1 || (length == kMostLineBytes + 1 && text[end - 1] != '\r')) {
      return TransferEncoding::QuotedPrintable;
    }
    start = end + 1;
  }
  return HoldsEightBitByte(text) || text.find('\0') != TextView::npos
             ? TransferEncoding::EightBit
             : TransferEncoding::SevenBit;
}

std::string_view TransferEncodingName(TransferEncoding encoding) {
  switch (encoding) {
    case TransferEncoding::SevenBit: return "7bit";
    case TransferEncoding::EightBit: return "8bit";
    case TransferEncoding::QuotedPrintable: return "quoted-printable";
  }
  return {};
}

Text Encoded(Text text, TransferEncoding encoding, TextView lineBreak) {
  if (encoding == TransferEncoding::QuotedPrintable) return QuotedPrintable(text, lineBreak);
  return text;
}

std::optional<FilterMessage> Base64Fault(TextView encoded) {
  std::size_t letters = 0;
  std::size_t padding = 0;
  for (std::size_t at = 0; at < encoded.size();) {
    // Runs of whole groups of letters, as most of a content is, before any padding.
    if (padding == 0) {
      while (at + 4 <= encoded.size() && FourLettersAt(encoded, at)) {
        letters += 4;
        at += 4;
      }
      // The run may have used up the input, and the read below needs a byte.
      if (at == encoded.size()) break;
    }
    const auto byte = static_cast<unsigned char>(encoded[at++]);
    if (byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n') continue;
    if (byte == '=') {
      ++padding;
    } else if (!IsBase64Letter(byte)) {
      // Tested before the padding, so a foreign byte after "=" is reported as foreign.
      return FilterMessage::Base64NotBase64;
    } else if (padding > 0) {
      return FilterMessage::Base64AfterPadding;
    } else {
      ++letters;
    }
  }
  // "QUI=" passes with 3 + 1, "QQ=" fails with 2 + 1, and "Q===" fails for its three "=" though
  // the sum is 4. Empty content passes.
  if (padding > 2 || (letters + padding) % 4 != 0) return FilterMessage::Base64CutShort;
  return std::nullopt;
}

}  // namespace tavelnor
