/*
 * Converts settings between typed values and the texts and integers of a private profile. Reading
 * picks a Read overload by the key's type; writing first builds the text with a Stored function
 * and then passes it with the key's name to the single Write. The caller of Write therefore has to
 * choose the Stored function that matches how the key is read. Each key is written separately, in
 * the order of WriteSettings.
 */
#include "core/settings_file.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/number_reader.h"
#include "core/round_half_even.h"
#include "core/trim_nul.h"

namespace tavelnor {
namespace {

int Read(const PrivateProfile& profile, const IntegerKey& key) {
  return profile.ReadInteger(SettingsSection, key.name, key.fallback);
}

bool Read(const PrivateProfile& profile, const FlagKey& key) {
  // A missing key reads as 0 and so as off; any other integer, such as 1 or -1, is on.
  return profile.ReadInteger(SettingsSection, key.name, 0) != 0;
}

Text Read(const PrivateProfile& profile, const TextKey& key) {
  return TrimNul(profile.ReadText(SettingsSection, key.name, key.fallback, SettingsTextBufferSize));
}

double Read(const PrivateProfile& profile, const NumberKey& key) {
  // Borrows the text overload by wrapping the name and fallback in a TextKey, so the default is
  // trimmed and converted exactly like a stored value.
  return ReadNumber(Read(profile, TextKey{key.name, key.fallback}));
}

// Colours are 32-bit values; a number read beyond that range keeps its low 32 bits.
std::int32_t ColorFromNumber(double number) {
  constexpr double ColorValues = 4294967296.0;
  // The remainder keeps the sign and stays below 2^32 in magnitude, so it fits 64 bits; the
  // unsigned cast then keeps the low 32 bits. 4294967297 becomes 1, and 4294967295 becomes -1.
  const double wrapped = std::fmod(RoundHalfToEven(number), ColorValues);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped)));
}

Text StoredInteger(long value) { return std::to_string(value); }

Text StoredFlag(bool on) { return on ? "-1" : "0"; }

// The shortest decimal that reads back as the same value, without exponent: 12, 13.5.
Text StoredNumber(double value) {
  // Catches negative zero as well, which to_chars would write as "-0".
  if (value == 0) return "0";
  // Fixed notation spells out every place, over 300 characters for extreme values; 400 bytes are
  // enough for any finite double.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return Text(buffer, result.ptr);
}

// The result of a write is ignored: a settings file that cannot be written costs only the
// settings.
void Write(const PrivateProfile& profile, TextView key, const Text& stored) {
  profile.WriteText(SettingsSection, key, stored);
}

}  // namespace

WindowState ReadWindowState(const PrivateProfile& profile) {
  // Any int may be cast to this enum, since int is its underlying type; the comparison below then
  // replaces unknown values with Normal.
  const auto stored = static_cast<WindowState>(Read(profile, WindowStateKey));
  return stored == WindowState::Minimized || stored == WindowState::Maximized ? stored
                                                                              : WindowState::Normal;
}

int ReadPlacement(const PrivateProfile& profile, const PlacementKey& key,
                  const PlacementBasis& basis) {
  // The default is computed on every call, even when a value is stored, so the basis must be
  // filled in beforehand.
  return profile.ReadInteger(SettingsSection, key.name, key.fallback(basis));
}

int ReadCurrentCode(const PrivateProfile& profile) {
  const int stored = Read(profile, CurrentCodeKey);
  // Takes the codes as one unbroken run from CodeShiftKs to CodeIso2022Kr; a number outside it
  // reads as CodeShiftKs.
  return stored >= CodeShiftKs && stored <= CodeIso2022Kr ? stored : CodeShiftKs;
}

std::array<Text, 3> ReadFontNames(const PrivateProfile& profile) {
  std::array<Text, 3> names;
  for (std::size_t index = 0; index < names.size(); ++index) {
    // The position in the array ties a font to its key, so FontNameKeys must keep the same order
    // here and in WriteSettings.
    names[index] = Read(profile, FontNameKeys[index]);
  }
  return names;
}

TextAttributes ReadTextAttributes(const PrivateProfile& profile) {
  TextAttributes text;
  text.size = Read(profile, FontSizeKey);
  text.bold = Read(profile, FontBoldKey);
  text.italic = Read(profile, FontItalicKey);
  text.strikethrough = Read(profile, FontStrikethruKey);
  text.underline = Read(profile, FontUnderlineKey);
  text.color = ColorFromNumber(Read(profile, FontColorKey));
  return text;
}

void WriteSettings(const PrivateProfile& profile, const Settings& settings) {
  Write(profile, WindowStateKey.name, StoredInteger(static_cast<int>(settings.windowState)));
  // A minimised or maximised window leaves the placement keys as they are, so its geometry does
  // not replace the stored normal rectangle.
  if (settings.windowState == WindowState::Normal) {
    Write(profile, TopKey.name, StoredInteger(settings.placement.top));
    Write(profile, LeftKey.name, StoredInteger(settings.placement.left));
    Write(profile, HeightKey.name, StoredInteger(settings.placement.height));
    Write(profile, WidthKey.name, StoredInteger(settings.placement.width));
  }
  Write(profile, FontSizeKey.name, StoredNumber(settings.text.size));
  Write(profile, FontBoldKey.name, StoredFlag(settings.text.bold));
  Write(profile, FontItalicKey.name, StoredFlag(settings.text.italic));
  Write(profile, FontStrikethruKey.name, StoredFlag(settings.text.strikethrough));
  Write(profile, FontUnderlineKey.name, StoredFlag(settings.text.underline));
  // Written as a signed integer, so 0x80000008 is stored as -2147483640; ColorFromNumber maps that
  // number back to the same colour.
  Write(profile, FontColorKey.name, StoredInteger(settings.text.color));
  for (std::size_t index = 0; index < settings.fontNames.size(); ++index) {
    Write(profile, FontNameKeys[index].name, settings.fontNames[index]);
  }
  // The code is stored as given, without the range check that ReadCurrentCode makes.
  Write(profile, CurrentCodeKey.name, StoredInteger(settings.currentCode));
}

}  // namespace tavelnor
