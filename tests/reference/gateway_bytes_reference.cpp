/*
 * Two separate byte-for-byte restorations, each giving a text as long as its input unless
 * RestoreSevenBit meets a high byte. RestoreSevenBit raises bytes as it goes and lowers one again
 * when the run's parity shows that it has no partner.
 */
#include "tests/reference/gateway_bytes_reference.h"

#include "core/gateway/eudora.h"

namespace tavelnor::reference {

Text ConvertEudora(TextView text) {
  Text out(text);
  for (char& byte : out) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80 && EudoraTable[b - 0x80]) byte = static_cast<char>(*EudoraTable[b - 0x80]);
  }
  return out;
}

Text RestoreSevenBit(TextView text, bool assumeHangulOnly) {
  const auto canStart = [&](unsigned char c) {
    if (assumeHangulOnly) return c >= 0x30 && c <= 0x48;
    return c != 0x2D && c != 0x2E && c != 0x2F && c != 0x49 && c != 0x7E;
  };
  Text out(text);
  std::size_t runLength = 0;
  const auto endRun = [&](std::size_t end) {
    // An odd run holds at least one byte, so end - 1 exists here, even for an empty text.
    if (runLength % 2 == 1) out[end - 1] = static_cast<char>(ByteAt(out, end - 1) - 0x80);
    runLength = 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = ByteAt(text, i);
    if (c >= 0x80) return Text();
    if (c >= 0x21 && c <= 0x7E) {
      out[i] = static_cast<char>(c + 0x80);
      ++runLength;
      // An odd count puts c in the first place of a pair. If it cannot stand there it stays
      // seven-bit, and the next byte starts a new run.
      if (runLength % 2 == 1 && !canStart(c)) {
        out[i] = static_cast<char>(c);
        runLength = 0;
      }
    } else {
      endRun(i);
    }
  }
  endRun(text.size());
  return out;
}

}  // namespace tavelnor::reference
