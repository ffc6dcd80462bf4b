#include "core/seven_bit.h"

namespace tavelnor {
namespace {

constexpr unsigned char EighthBit = 0x80;

constexpr bool IsPrintable(unsigned char c) { return c >= 0x21 && c <= 0x7E; }

// Whether a stripped byte can be the first byte of a KS double-byte character.
constexpr bool CanStartCharacter(unsigned char c, bool assumeHangulOnly) {
  if (assumeHangulOnly) return c >= 0x30 && c <= 0x48;  // the Hangul rows 0xB0-0xC8
  // Rows 0xAD, 0xAE, 0xAF, 0xC9 and 0xFE hold no standard KS characters.
  return c != 0x2D && c != 0x2E && c != 0x2F && c != 0x49 && c != 0x7E;
}

}  // namespace

Text RestoreSevenBit(TextView text, ConversionPrompts& prompts) {
  const bool assumeHangulOnly = prompts.AskAssumeHangulOnly();
  Text out(text);
  // Bytes shifted since the last run break; odd while the run ends in half a character.
  std::size_t runLength = 0;
  const auto unshiftLastOfOddRun = [&](std::size_t end) {
    if (runLength % 2 == 1) out[end - 1] = static_cast<char>(ByteAt(out, end - 1) - EighthBit);
    runLength = 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = ByteAt(text, i);
    if (c >= EighthBit) return Text();
    if (IsPrintable(c)) {
      out[i] = static_cast<char>(c + EighthBit);
      ++runLength;
      if (runLength % 2 == 1 && !CanStartCharacter(c, assumeHangulOnly)) {
        out[i] = static_cast<char>(c);
        runLength = 0;
      }
    } else {
      unshiftLastOfOddRun(i);
    }
  }
  unshiftLastOfOddRun(text.size());
  return out;
}

}  // namespace tavelnor
