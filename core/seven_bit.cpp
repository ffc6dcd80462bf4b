#include "core/seven_bit.h"

#include <array>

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

// What each 7-bit byte is to the walk: bit 0 a printable byte (one that is shifted), bit 1 a
// printable byte that can start a character. One table for each answer to the question.
constexpr unsigned Printable = 1;
constexpr unsigned Starts = 2;
constexpr auto KindsFor(bool assumeHangulOnly) {
  std::array<unsigned char, 128> kinds{};
  for (unsigned c = 0; c < 128; ++c) {
    if (!IsPrintable(static_cast<unsigned char>(c))) continue;
    kinds[c] = Printable | (CanStartCharacter(static_cast<unsigned char>(c), assumeHangulOnly)
                                ? Starts
                                : 0);
  }
  return kinds;
}
constexpr auto HangulOnlyKinds = KindsFor(true);
constexpr auto AnyRowKinds = KindsFor(false);

}  // namespace

Text RestoreSevenBit(Text text, ConversionPrompts& prompts) {
  const bool assumeHangulOnly = prompts.AskAssumeHangulOnly();
  if (HoldsEightBitByte(text)) return Text();
  const auto& kinds = assumeHangulOnly ? HangulOnlyKinds : AnyRowKinds;
  // A run of printable bytes is shifted in pairs; a byte that cannot start a character where
  // one would start stays and starts the run afresh. `halfCharacter`: the run so far ends in
  // the first byte of a character, which goes back when the run ends there.
  char* const bytes = text.data();
  bool halfCharacter = false;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const unsigned char c = ByteAt(text, index);
    const unsigned kind = kinds[c];
    const bool printable = (kind & Printable) != 0;
    const bool shifted = printable && (halfCharacter || (kind & Starts) != 0);
    bytes[index] = static_cast<char>(shifted ? c | EighthBit : c);
    if (!printable && halfCharacter) bytes[index - 1] = static_cast<char>(bytes[index - 1] & 0x7F);
    halfCharacter = printable && !halfCharacter && (kind & Starts) != 0;
  }
  if (halfCharacter) bytes[text.size() - 1] = static_cast<char>(bytes[text.size() - 1] & 0x7F);
  return text;
}

}  // namespace tavelnor
