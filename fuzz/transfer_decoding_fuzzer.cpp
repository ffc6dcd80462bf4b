// The decoders of base64 and quoted-printable bodies against their plain references: the
// input itself, and text made of it as mail holds such bodies (whole groups and lines, escapes
// and soft line breaks among stray bytes), which reaches the fast loops far more often than
// random bytes do. Bytes encoded by the rules decode back, and are never said to be broken.
#include <cstddef>
#include <cstdint>

#include "core/gateway/transfer_decoding.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/transfer_decoding_reference.h"

namespace tavelnor {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kDigits[] = "0123456789ABCDEF";

Text Base64Of(TextView bytes) {
  Text encoded;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    unsigned group = ByteAt(bytes, at) << 16;
    if (at + 1 < bytes.size()) group |= ByteAt(bytes, at + 1) << 8;
    if (at + 2 < bytes.size()) group |= ByteAt(bytes, at + 2);
    encoded += kAlphabet[group >> 18 & 63];
    encoded += kAlphabet[group >> 12 & 63];
    encoded += at + 1 < bytes.size() ? kAlphabet[group >> 6 & 63] : '=';
    encoded += at + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    if (at % 57 == 54) encoded += "\r\n";
  }
  return encoded;
}

Text QuotedPrintableOf(TextView bytes) {
  Text encoded;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    encoded += '=';
    encoded += kDigits[ByteAt(bytes, at) >> 4];
    encoded += kDigits[ByteAt(bytes, at) & 15];
    if (at % 25 == 24) encoded += at % 2 == 0 ? "=\n" : "= \r\n";
  }
  return encoded;
}

// Each byte picks a piece of a body by its low three bits.
Text BodyLike(TextView bytes) {
  Text text;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const unsigned char byte = ByteAt(bytes, at);
    const unsigned value = byte >> 3;
    switch (byte & 7) {
      case 0:
      case 1:
        text.append(4, kAlphabet[value * 2 % 64]);
        break;
      case 2:
        text += '=';
        text += kDigits[value & 15];
        text += "0123456789abcdefG"[value % 17];
        break;
      case 3:
        text += "\r\n= =\t\n"[value % 7];
        break;
      case 4:
        text += kAlphabet[value];
        break;
      default:
        text += static_cast<char>(byte);
        break;
    }
  }
  return text;
}

void CheckDecoders(TextView text) {
  using fuzz::Check;
  const DecodedBody base64 = DecodeBase64Body(text);
  const DecodedBody base64Reference = reference::DecodeBase64Body(text);
  Check(base64.bytes == base64Reference.bytes, "base64 decodes as the plain walk does");
  Check(base64.broken == base64Reference.broken, "base64 is broken where the walk says so");
  const DecodedBody qp = DecodeQuotedPrintableBody(text);
  const DecodedBody qpReference = reference::DecodeQuotedPrintableBody(text);
  Check(qp.bytes == qpReference.bytes, "quoted-printable decodes as the plain walk does");
  Check(qp.broken == qpReference.broken, "quoted-printable is broken where the walk says so");
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using fuzz::Check;
  const TextView input = fuzz::AsText(data, size);
  CheckDecoders(input);
  CheckDecoders(BodyLike(input));
  const DecodedBody base64 = DecodeBase64Body(Base64Of(input));
  Check(base64.bytes == input && !base64.broken, "encoded bytes decode back from base64");
  const DecodedBody qp = DecodeQuotedPrintableBody(QuotedPrintableOf(input));
  Check(qp.bytes == input && !qp.broken, "encoded bytes decode back from quoted-printable");
  return 0;
}
