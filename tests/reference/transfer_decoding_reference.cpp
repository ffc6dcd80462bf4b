/*
 * Decodes Base64 and quoted-printable bodies leniently: bad input sets `broken`, and decoding goes
 * on with the rest. Base64 gathers values into groups of up to four for AppendGroup.
 * Quoted-printable decides at each equals sign between an escaped byte, a soft line break and a
 * literal sign.
 */
#include "tests/reference/transfer_decoding_reference.h"

#include <string>
#include <vector>

namespace tavelnor::reference {
namespace {

int Base64Value(char c) {
  const std::string alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const std::size_t at = alphabet.find(c);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes of a group of two to four characters' values.
void AppendGroup(Text& out, const std::vector<int>& values) {
  // Missing values count as 0, and one byte fewer than the values is written. "TQ" gives 19 and
  // 16, so (19 * 64 + 16) / 16 = 77, the letter M.
  unsigned bits = 0;
  for (std::size_t index = 0; index < 4; ++index) {
    bits = bits << 6 | (index < values.size() ? static_cast<unsigned>(values[index]) : 0);
  }
  for (std::size_t index = 0; index + 1 < values.size(); ++index) {
    out += static_cast<char>(bits >> (16 - 8 * index));
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

DecodedBody DecodeBase64Body(TextView encoded) {
  DecodedBody body;
  std::vector<int> group;
  bool afterPadding = false;
  for (const char c : encoded) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      if (group.size() >= 2) {
        AppendGroup(body.bytes, group);
        group.clear();
        afterPadding = true;
      } else if (!afterPadding) {
        // The second sign of "TQ==" finds an empty group but passes, because the first one set
        // afterPadding.
        body.broken = true;
      }
      continue;
    }
    const int value = Base64Value(c);
    if (value < 0) {
      body.broken = true;
      continue;
    }
    // Data after padding is still decoded, as the start of a new group, but the body counts as
    // broken.
    if (afterPadding) body.broken = true;
    afterPadding = false;
    group.push_back(value);
    if (group.size() == 4) {
      AppendGroup(body.bytes, group);
      group.clear();
    }
  }
  if (!group.empty()) {
    body.broken = true;
    // A tail without padding still gives its bytes; a single value gives none.
    AppendGroup(body.bytes, group);
  }
  return body;
}

DecodedBody DecodeQuotedPrintableBody(TextView encoded) {
  DecodedBody body;
  std::size_t at = 0;
  while (at < encoded.size()) {
    if (encoded[at] != '=') {
      body.bytes += encoded[at++];
      continue;
    }
    if (at + 2 < encoded.size() && HexValue(encoded[at + 1]) >= 0 &&
        HexValue(encoded[at + 2]) >= 0) {
      body.bytes += static_cast<char>(HexValue(encoded[at + 1]) * 16 + HexValue(encoded[at + 2]));
      at += 3;
      continue;
    }
    // Blanks between the sign and the line break go with the break. If no break follows, only the
    // sign is written and the blanks are read again as text.
    std::size_t after = at + 1;
    while (after < encoded.size() && (encoded[after] == ' ' || encoded[after] == '\t')) ++after;
    const TextView rest = encoded.substr(after);
    if (rest.empty()) {
      // A sign at the very end counts as a soft break, not as broken.
      at = after;
    } else if (rest.starts_with("\n")) {
      at = after + 1;
    } else if (rest.starts_with("\r\n")) {
      at = after + 2;
    } else {
      body.broken = true;
      body.bytes += '=';
      ++at;
    }
  }
  return body;
}

}  // namespace tavelnor::reference
